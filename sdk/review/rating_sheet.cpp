/*
 * Builds the rating sheet out of nested overlay objects (canvas, scrim, panel, then title, prompt,
 * star row and "Not now") and runs it until it closes. Open wires the buttons to the new component
 * through a handle and keeps references to the controls that change or are asked for later. A tap
 * goes to ChooseStars or DeclineForNow, which share the closing_ flag so that the first accepted
 * answer wins. Both paths end in Close, a star's after a short wait, and Close destroys the canvas
 * and passes the stars on.
 */
#include "sdk/review/rating_sheet.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/data/field_table.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/common/overlay.h"

namespace sdk {

namespace {

constexpr engine::Color kSheetScrimColor = engine::Color::FromBytes(0x10, 0x12, 0x1a, 0xa0);
constexpr engine::Color kSheetColor = engine::Color::FromBytes(0xff, 0xff, 0xff);
constexpr engine::Color kSheetTitleColor = engine::Color::FromBytes(0x20, 0x21, 0x24);
constexpr engine::Color kHintColor = engine::Color::FromBytes(0x5f, 0x63, 0x68);
constexpr engine::Color kEmptyStarColor = engine::Color::FromBytes(0xc4, 0xc7, 0xc5);
constexpr engine::Color kFullStarColor = engine::Color::FromBytes(0xf2, 0xb1, 0x34);
constexpr engine::Color kLinkColor = engine::Color::FromBytes(0x1a, 0x73, 0xe8);
constexpr const char* kStarGlyph = "\xe2\x98\x85";  // U+2605 BLACK STAR
constexpr float kSheetHeight = 460.f;
constexpr float kSheetMaxWidth = 720.f;
constexpr float kStarSize = 104.f;

}  // namespace

ENGINE_DEFINE_TYPE(RatingSheet, Behaviour) {
  fields.Field("chosenStars", &RatingSheet::chosenStars);
}

RatingSheet* RatingSheet::Open(engine::Engine& engine, std::function<void(int)> onClosed) {
  engine::SceneObject* canvas = MakeOverlayCanvas(engine, "Rating sheet", kReviewSortingOrder);
  auto* sheet = canvas->AddComponent<RatingSheet>();
  sheet->onClosed_ = std::move(onClosed);
  const engine::Ref<RatingSheet> self(sheet);

  // The scrim is a ray-cast target over the whole screen: nothing beneath gets the pointer.
  engine::SceneObject* scrim = MakeOverlayRect(engine, *canvas, "Scrim", {0.f, 0.f}, {1.f, 1.f});
  scrim->AddComponent<engine::Image>()->color = kSheetScrimColor;

  // Along the bottom edge, as wide as a phone's screen at most, so it reads as a sheet.
  const float width = std::min(static_cast<float>(engine.screen().width) - 32.f, kSheetMaxWidth);
  // Texts shrink with a narrow sheet so that each keeps to one line.
  const float textScale = std::min(1.f, width / 600.f);
  engine::SceneObject* panel = MakeOverlayRect(engine, *scrim, "Sheet", {0.5f, 0.f}, {0.5f, 0.f},
                                               {width, kSheetHeight}, {0.5f, 0.f});
  // Lifts the sheet 16 off the bottom edge. The 32 taken from the screen's width leaves the same
  // 16 on either side when the screen is narrow.
  RectOf(*panel).SetAnchoredPosition({0.f, 16.f});
  AddOverlayPanel(engine, *panel, kSheetColor);

  engine::SceneObject* title =
      MakeOverlayRect(engine, *panel, "Title", {0.f, 1.f}, {1.f, 1.f}, {0.f, 72.f}, {0.5f, 1.f});
  RectOf(*title).SetAnchoredPosition({0.f, -40.f});
  // On a screen 392 wide the sheet is 360 wide, textScale is 360 / 600 = 0.6 and the title's size
  // is 44 * 0.6 = 26.4. From a width of 600 up the scale stays 1.
  AddOverlayText(*title, "Enjoying Shell Game?", 44.f * textScale, kSheetTitleColor)->bold = true;
  engine::SceneObject* prompt =
      MakeOverlayRect(engine, *panel, "Prompt", {0.f, 1.f}, {1.f, 1.f}, {0.f, 56.f}, {0.5f, 1.f});
  RectOf(*prompt).SetAnchoredPosition({0.f, -116.f});
  sheet->prompt_ =
      AddOverlayText(*prompt, "Tap a star to rate it on the store.", 30.f * textScale, kHintColor);

  // Five stars of 104 make a row 520 wide. A sheet 360 wide leaves 320, so each star's target
  // narrows to 64 while its height stays 104.
  engine::SceneObject* row =
      MakeOverlayRect(engine, *panel, "Stars", {0.5f, 1.f}, {0.5f, 1.f},
                      {std::min(width - 40.f, kStarSize * kStarCount), kStarSize}, {0.5f, 1.f});
  RectOf(*row).SetAnchoredPosition({0.f, -196.f});
  for (int i = 0; i < kStarCount; ++i) {
    // Anchors are fractions of the row, so the targets follow its width without gaps: star 3 (i =
    // 2) spans 0.4 to 0.6.
    const float left = static_cast<float>(i) / kStarCount;
    const float right = static_cast<float>(i + 1) / kStarCount;
    engine::SceneObject* star =
        MakeOverlayRect(engine, *row, "Star " + std::to_string(i + 1), {left, 0.f}, {right, 1.f});
    // An invisible target: the glyph above it is the star that shows.
    star->AddComponent<engine::Image>()->color = engine::Color::FromBytes(0, 0, 0, 0);
    auto* button = star->AddComponent<engine::Button>();
    // The handle turns a click that comes after the sheet is gone into a no-op; `stars` is a copy,
    // fixed for this button while i moves on.
    button->onClick.AddListener([self, stars = i + 1] {
      if (self) self->ChooseStars(stars);
    });
    // Both lists are filled in step: index i belongs to star i + 1, which star() and ChooseStars
    // count on.
    sheet->stars_.emplace_back(button);
    sheet->starLabels_.emplace_back(AddOverlayText(*star, kStarGlyph, 88.f, kEmptyStarColor));
  }

  engine::SceneObject* notNow = MakeOverlayRect(engine, *panel, "Not now", {0.5f, 0.f}, {0.5f, 0.f},
                                                {240.f, 80.f}, {0.5f, 0.f});
  RectOf(*notNow).SetAnchoredPosition({0.f, 36.f});
  notNow->AddComponent<engine::Image>()->color = engine::Color::FromBytes(0, 0, 0, 0);
  auto* notNowButton = notNow->AddComponent<engine::Button>();
  notNowButton->onClick.AddListener([self] {
    if (self) self->DeclineForNow();
  });
  sheet->notNow_ = notNowButton;
  AddOverlayText(*notNow, "Not now", 34.f, kLinkColor);
  return sheet;
}

engine::Button* RatingSheet::star(int stars) const {
  // Stars count from 1 and the list from 0: star(5) reads index 4, while 0 and 6 answer null.
  if (stars < 1 || stars > kStarCount) return nullptr;
  return stars_[static_cast<std::size_t>(stars - 1)].Get();
}

void RatingSheet::ChooseStars(int stars) {
  // The first tap wins: later taps, and "Not now", do nothing during the thanks. A number out of
  // range leaves closing_ unset, so the sheet can still be answered.
  if (closing_ || stars < 1 || stars > kStarCount) return;
  closing_ = true;
  chosenStars = stars;
  for (int i = 0; i < kStarCount; ++i) {
    if (auto* label = starLabels_[static_cast<std::size_t>(i)].Get()) {
      // With stars = 3, indexes 0 to 2 turn full and 3 and 4 are empty.
      label->color = i < stars ? kFullStarColor : kEmptyStarColor;
    }
  }
  if (prompt_) prompt_->text = "Thanks for your rating!";
  StartRoutine(CloseAfterThanks());
}

void RatingSheet::DeclineForNow() {
  if (closing_) return;
  closing_ = true;
  Close(0);
}

engine::Routine RatingSheet::CloseAfterThanks() {
  co_await engine::WaitRealSeconds{kThanksSeconds};
  Close(chosenStars);
}

void RatingSheet::Close(int stars) {
  // Destruction is requested before the callback runs, and only if nobody has requested it
  // already.
  if (!sceneObject().IsDestroyRequested()) engine::Destroy(&sceneObject());
  // The callback is moved into a local so that the function being run does not live in a sheet
  // that is on its way out. An empty one is skipped.
  if (auto onClosed = std::move(onClosed_)) onClosed(stars);
}

}  // namespace sdk
