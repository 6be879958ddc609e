/*
 * Breaks runs of text into lines that fit a box and places them by the alignment. Text passes
 * through three forms: tokens, then lines of pieces wrapped by measured word widths, then lines of
 * positioned segments. Each piece carries its run's index throughout, so a word can change run
 * midway without becoming breakable there.
 */
#include "engine/render/text_layout.h"

namespace engine {
namespace {

struct Piece {
  std::size_t run;
  std::string text;
};

// A word is the letters between spaces, possibly spread over several runs.
struct Token {
  enum class Kind { Word, Space, Break };
  Kind kind;
  std::vector<Piece> pieces;  // the word's letters, or the one space
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> tokens;
  bool inWord = false;
  for (std::size_t run = 0; run < runs.size(); ++run) {
    for (char c : runs[run].text) {
      if (c == '\n') {
        tokens.push_back({Token::Kind::Break, {}});
        inWord = false;
      } else if (c == ' ') {
        tokens.push_back({Token::Kind::Space, {{run, " "}}});
        inWord = false;
      } else {
        // A word goes on across a run boundary: runs "ab" and "c d" give the word ab+c in two
        // pieces, a space, and the word d.
        if (!inWord) tokens.push_back({Token::Kind::Word, {}});
        auto& pieces = tokens.back().pieces;
        if (pieces.empty() || pieces.back().run != run) pieces.push_back({run, ""});
        pieces.back().text += c;
        inWord = true;
      }
    }
  }
  return tokens;
}

// The fraction of a line's free width that goes to its left.
float HorizontalShare(TextAnchor alignment) {
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0.f;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    default:
      return 1.f;
  }
}

float VerticalShare(TextAnchor alignment) {
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 0.f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    default:
      return 1.f;
  }
}

}  // namespace

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, glm::vec2 box,
                                 TextAnchor alignment, float lineHeight,
                                 const TextMeasure& measure) {
  const bool wraps = box.x > 0.f;
  const float spaceWidth = measure(" ");

  // Lines as piece lists first; the words' widths decide the wraps.
  std::vector<std::vector<Piece>> lines(1);
  float lineWidth = 0.f;
  bool lineHasWord = false;
  // Spaces wait here until a word follows, so those before a wrap, a break or the end of the text
  // are dropped, while those leading a line are kept.
  std::vector<Piece> pendingSpaces;
  for (const Token& token : Tokenize(runs)) {
    switch (token.kind) {
      case Token::Kind::Break:
        lines.emplace_back();
        lineWidth = 0.f;
        lineHasWord = false;
        pendingSpaces.clear();
        break;
      case Token::Kind::Space:
        pendingSpaces.push_back(token.pieces.front());
        break;
      case Token::Kind::Word: {
        float wordWidth = 0.f;
        for (const Piece& piece : token.pieces)
          wordWidth += measure(piece.text);
        const float spaces = spaceWidth * static_cast<float>(pendingSpaces.size());
        // With a box of 100, a line of 60, a space of 5 and a word of 40 make 105 and wrap. A word
        // too wide for the box stays on a line that has no word yet, rather than leaving an empty
        // line above it.
        if (wraps && lineHasWord && lineWidth + spaces + wordWidth > box.x) {
          lines.emplace_back();
          lineWidth = 0.f;
          pendingSpaces.clear();
        }
        auto& line = lines.back();
        line.insert(line.end(), pendingSpaces.begin(), pendingSpaces.end());
        // The spaces are counted afresh because a wrap may just have dropped them, while the
        // earlier sum still includes them.
        lineWidth += spaceWidth * static_cast<float>(pendingSpaces.size()) + wordWidth;
        pendingSpaces.clear();
        line.insert(line.end(), token.pieces.begin(), token.pieces.end());
        lineHasWord = true;
        break;
      }
    }
  }

  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // A block taller than the box gives a negative top unless aligned to the top: 60 in a box of 40,
  // centred, starts at -10.
  const float blockTop = (box.y - blockHeight) * VerticalShare(alignment);
  std::vector<TextLine> laidOut;
  laidOut.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine line;
    line.top = blockTop + lineHeight * static_cast<float>(i);
    for (const Piece& piece : lines[i]) {
      // Neighbouring pieces of one run, spaces included, become one segment.
      if (line.segments.empty() || line.segments.back().run != piece.run) {
        line.segments.push_back({piece.run, "", 0.f, 0.f});
      }
      line.segments.back().text += piece.text;
    }
    for (TextSegment& segment : line.segments) {
      segment.x = line.width;
      // Measured again as a whole, since joined text can differ in width from the sum of its
      // pieces.
      segment.width = measure(segment.text);
      line.width += segment.width;
    }
    const float shift = (box.x - line.width) * HorizontalShare(alignment);
    for (TextSegment& segment : line.segments)
      segment.x += shift;
    laidOut.push_back(std::move(line));
  }
  return laidOut;
}

}  // namespace engine
