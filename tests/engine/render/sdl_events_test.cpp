/*
 * Feeds hand-built SDL events to a translator and checks what reaches the engine: keys, pointer,
 * touches, the pause and quit flags, and the request handed back to the caller. Send passes one
 * event at fixed window and screen sizes, and Frame closes the batch by flushing touches and
 * stepping the engine. Input checks come after Frame, while pause, quit and window requests are
 * checked straight after Send. Engine and translator belong to the fixture, so held keys and
 * finger numbers carry over within a test but not between tests.
 */
#include <gmock/gmock.h>

#include "engine/core/engine.h"
#include "engine/render/sdl_events.h"

using engine::Key;
using engine::SdlEventTranslator;
using engine::TouchPhase;
using engine::WindowRequest;

namespace {

// The window at half size on screen: 360 x 640 window units over 720 x 1280 pixels.
constexpr glm::ivec2 kWindow{360, 640};
constexpr glm::ivec2 kScreen{720, 1280};

// The event starts zeroed, so fields a test does not set read as 0 rather than as leftovers of
// SDL's union.
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window from its top-left, unlike the mouse
// builder above, which takes window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

class SdlEvents : public ::testing::Test {
 protected:
  WindowRequest Send(const SDL_Event& event) {
    return events_.Handle(event, engine_, kWindow, kScreen);
  }
  // Ends the frame's events and runs the frame, as the front end and the loop do.
  void Frame() {
    // Flushing comes before the step so that the frame works on the touches just sent.
    events_.FlushTouches(engine_.input());
    engine_.Step();
  }

  engine::Engine engine_;
  SdlEventTranslator events_;
};

}  // namespace

TEST_F(SdlEvents, CloseQuitsAndMinimisingPauses) {
  Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(engine_.paused());
  Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(engine_.paused());
  EXPECT_EQ(Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowRequest::Resized);
  EXPECT_FALSE(engine_.quitRequested);
  Send(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(engine_.quitRequested);

  // The close event left the flag set, so without this reset the SDL_QUIT check would pass
  // whatever the translator did.
  engine_.quitRequested = false;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(engine_.quitRequested);
}

TEST_F(SdlEvents, KeysGoDownOnceAndRepeatsAreIgnored) {
  // Two SDL keys can share one engine key, and a key with no counterpart gives an empty optional
  // instead of some default key.
  EXPECT_EQ(engine::KeyFromSdl(SDLK_AC_BACK), Key::Escape);
  EXPECT_EQ(engine::KeyFromSdl(SDLK_KP_ENTER), Key::Enter);
  EXPECT_EQ(engine::KeyFromSdl(SDLK_q), std::nullopt);

  Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  Frame();
  EXPECT_TRUE(engine_.input().GetKeyDown(Key::Escape));
  // A held key's repeats, then its release: no second press.
  Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));
  Frame();
  EXPECT_FALSE(engine_.input().GetKeyDown(Key::Escape));
  EXPECT_TRUE(engine_.input().GetKey(Key::Escape));
  Send(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
  // A late repeat in the same frame as the release: were it taken for a press, the key would still
  // count as held after the frame.
  Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));
  Frame();
  EXPECT_FALSE(engine_.input().GetKey(Key::Escape));

  // The repeat gives no request, so holding F11 cannot flip the window back and forth.
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_F11)), WindowRequest::ToggleFullscreen);
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_F11, true)), WindowRequest::None);
}

TEST_F(SdlEvents, LeftButtonIsThePointerInScreenPixelsFromTheBottom) {
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  Frame();
  EXPECT_FALSE(engine_.input().GetMouseButtonDown(0));

  // Window (90, 160) from the top-left is pixel (180, 1280 - 320) from the bottom-left.
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 90, 160));
  Frame();
  EXPECT_TRUE(engine_.input().GetMouseButtonDown(0));
  EXPECT_EQ(engine_.input().mousePosition(), glm::vec2(180.f, 960.f));

  // The bottom edge of the window, y = 640, doubles to pixel 1280 and flips to 1280 - 1280 = 0.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 0;
  motion.motion.y = 640;
  Send(motion);
  Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 640));
  Frame();
  EXPECT_TRUE(engine_.input().GetMouseButtonUp(0));
  EXPECT_EQ(engine_.input().mousePosition(), glm::vec2(0.f, 0.f));
}

TEST_F(SdlEvents, FingersBecomeTouchesWithPhases) {
  // Pairs come out in the engine's touch order, and ElementsAre below checks that order as well as
  // the contents.
  auto phases = [&] {
    std::vector<std::pair<int, TouchPhase>> seen;
    for (int i = 0; i < engine_.input().touchCount(); ++i) {
      seen.emplace_back(engine_.input().GetTouch(i).fingerId, engine_.input().GetTouch(i).phase);
    }
    return seen;
  };
  using P = std::pair<int, TouchPhase>;

  // SDL's id 1001 becomes finger 0, the lowest free number. The position is (0.25 x 720, 1280 -
  // 0.25 x 1280) = (180, 960).
  Send(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
  Frame();
  ASSERT_THAT(phases(), testing::ElementsAre(P{0, TouchPhase::Began}));
  EXPECT_EQ(engine_.input().GetTouch(0).position, glm::vec2(180.f, 960.f));

  Send(Finger(SDL_FINGERDOWN, 2002, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f));
  Frame();
  EXPECT_THAT(phases(), testing::ElementsAre(P{0, TouchPhase::Moved}, P{1, TouchPhase::Began}));

  // An ended touch stays listed for the frame it ends in, and a finger that sent no event is
  // reported as stationary.
  Send(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
  Frame();
  EXPECT_THAT(phases(),
              testing::ElementsAre(P{0, TouchPhase::Ended}, P{1, TouchPhase::Stationary}));

  // A quick tap between two flushes still shows as began, then ended; it takes the free number.
  Send(Finger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERUP, 3003, 0.1f, 0.1f));
  Frame();
  EXPECT_THAT(phases(),
              testing::ElementsAre(P{1, TouchPhase::Stationary}, P{0, TouchPhase::Began}));
  // Nothing new is sent: the release held back from the previous flush comes out now, so one frame
  // never has to show both phases.
  Frame();
  EXPECT_THAT(phases(),
              testing::ElementsAre(P{1, TouchPhase::Stationary}, P{0, TouchPhase::Ended}));
  Frame();
  EXPECT_THAT(phases(), testing::ElementsAre(P{1, TouchPhase::Stationary}));
}
