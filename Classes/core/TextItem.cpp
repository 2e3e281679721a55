/*
 * Lays a chat line out as labels and face sprites added to the item, guided by a pen position
 * (m_x, m_y) that each piece moves right and each wrap moves back and down. The setters just store
 * values; showText reads them, splits the message into characters and walks those, placing text in
 * segments as long as the row allows. Rows run downwards from the origin, so y is negative and the
 * height comes from the last row's y.
 */
#include "TextItem.h"

#include <cstdio>

#include "TMSystem.h"
#include "engine/engine.h"

namespace {
bool isDigit(const std::string& ch) {
    return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
}
std::string join(const std::vector<std::string>& chars, size_t from, size_t to) {  // [from, to)
    std::string out;
    for (size_t k = from; k < to && k < chars.size(); ++k) out += chars[k];
    return out;
}
}  // namespace

const char* TextItem::getTypeName() const {
    return "TextItem";
}

std::vector<std::string> TextItem::splitChars(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = TMSystem::charLength(text.data(), text.size(), pos);
        // A zero length would keep pos where it is and the loop would never end, so such a byte
        // becomes an entry of its own.
        if (len == 0)
            len = 1;
        out.push_back(text.substr(pos, len));
        pos += len;
    }
    return out;
}

// "/0" gives 0 with len 2, so a caller tells it from "no code" by len, not by the result.
int TextItem::faceCodeAt(const std::vector<std::string>& chars, size_t i, size_t& len) {
    len = 0;
    if (i + 1 >= chars.size() || chars[i] != "/" || !isDigit(chars[i + 1]))
        return 0;
    // Two digits win over one: "/123" yields 12 with len 3, and the "3" stays ordinary text.
    if (i + 2 < chars.size() && isDigit(chars[i + 2])) {
        len = 3;
        return (chars[i + 1][0] - '0') * 10 + (chars[i + 2][0] - '0');
    }
    len = 2;
    return chars[i + 1][0] - '0';
}

void TextItem::SetFontInfo(int fontSize, int maxWidth, int lineHeight, int startX) {
    m_fontSize = fontSize;
    m_maxWidth = maxWidth;
    m_lineHeight = lineHeight;
    m_startX = startX;
}

void TextItem::SetTextInfo(const char* tag, const char* name, const char* message,
                           const engine::Color3& tagColor, const engine::Color3& nameColor,
                           const engine::Color3& textColor) {
    // Other players' text: cut to the limits on a character boundary.
    m_tag = TMSystem::cutUtf8(tag ? tag : "", kTagLimit);
    m_name = TMSystem::cutUtf8(name ? name : "", kNameLimit);
    m_message = TMSystem::cutUtf8(message ? message : "", kMessageLimit);
    m_tagColor = tagColor;
    m_nameColor = nameColor;
    m_textColor = textColor;
}

float TextItem::measure(const std::string& text) const {
    return engine::text::lineWidth(text, float(m_fontSize));
}

engine::Node* TextItem::addLabel(const std::string& text, const engine::Color3& colour, const char* font) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, float(m_fontSize));
    label->setTextColor(colour);
    label->setColor(colour);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(m_x, m_y);
    addChild(label);
    // The pen is cut to a whole number: from 10, a label 33.7 wide moves it to 43.
    m_x = float(int(m_x + label->getContentSize().width));
    return label;
}

void TextItem::showText() {
    m_x = float(m_startX);
    m_y = float(-m_lineHeight);
    bool wrapped = false;
    float lastWidth = 0;
    auto newLine = [&]() {
        wrapped = true;
        m_x = float(m_startX);
        m_y -= float(m_lineHeight);
    };
    if (!m_tag.empty())
        addLabel("[" + m_tag + "]", m_tagColor, "");
    if (!m_name.empty())
        addLabel(m_name + ":", m_nameColor, "");

    const std::vector<std::string> chars = splitChars(m_message);
    const size_t n = chars.size();
    // s is the first character not yet placed and i the one being examined, so [s, i) is text
    // waiting for a label.
    size_t s = 0, i = 0;
    // An empty message skips the loop; otherwise only the breaks end it.
    while (n > 0) {
        size_t codeLen = 0;
        const int face = faceCodeAt(chars, i, codeLen);
        if (face > 0 || codeLen > 0) {
            // Waiting text goes out first, so that the face lands after it.
            if (i > s) {
                const std::string before = join(chars, s, i);
                lastWidth = measure(before);
                addLabel(before, m_textColor, "Arial-BoldMT");
            }
            char file[64];
            if (codeLen == 3)
                std::snprintf(file, sizeof file, "liaotian/face/bq%d%d_1.png", face / 10, face % 10);
            else
                std::snprintf(file, sizeof file, "liaotian/face/bq%d_1.png", face);
            engine::Sprite* sprite = engine::Sprite::create(file);
            if (!sprite)
                break;
            const float w = sprite->getContentSize().width;
            if (m_x + w > float(m_maxWidth)) {
                if (m_oneLine)
                    break;
                newLine();
            }
            sprite->setScale(kFaceScale, kFaceScale);
            sprite->setAnchorPoint(engine::Vec2(0, 0));
            sprite->setPosition(m_x, m_y);
            addChild(sprite);
            m_x = float(int(double(m_x) + double(w) * double(kFaceScale)));
            s = i = i + codeLen;
            // After a closing face i equals n, and chars[i] below would read past the end.
            if (s >= n)
                break;
            continue;
        }
        const std::string segment = join(chars, s, i + 1);
        const bool last = i + 1 >= n;
        // The label takes the text before the break, without the newline itself.
        if (chars[i] == "\n") {
            const std::string text = join(chars, s, i);
            lastWidth = measure(text);
            addLabel(text, m_textColor, "");
            if (last || m_oneLine)
                break;
            newLine();
            s = i = i + 1;
            continue;
        }
        const float w = measure(segment);
        lastWidth = w;
        // A row closes once less than a font size remains: with size 24 and width 580, from x 0,
        // that is at 556. The character that crosses the mark still belongs to this row.
        if (m_x + w + float(m_fontSize) >= float(m_maxWidth)) {
            addLabel(segment, m_textColor, "");
            // No new row is opened after the last character, so the height counts no empty one.
            if (last || m_oneLine)
                break;
            newLine();
            s = i = i + 1;
            continue;
        }
        if (!last) {
            ++i;
            continue;
        }
        addLabel(segment, m_textColor, "");
        break;
    }
    if (wrapped) {
        // With line height 26, y starts at -26 and two wraps take it to -78, giving a height of
        // 78.
        m_height = -m_y;
        m_width = float(m_maxWidth);
    } else {
        m_height = float(m_lineHeight);
        m_width = lastWidth;
    }
}
