#pragma once
// One rich chat line: "[tag]", "name:" and the message, each in its colour, with inline faces for the
// codes "/d" and "/dd", wrapped at a maximum width. The chat panels stack items by their height.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

class TextItem : public engine::Layer {
public:
    ENGINE_CREATE(TextItem)
    const char* getTypeName() const override;

    // Byte limits of the three texts; longer ones are cut on a character boundary.
    static constexpr size_t kTagLimit = 253;
    static constexpr size_t kNameLimit = 254;
    static constexpr size_t kMessageLimit = 1023;
    static constexpr float kFaceScale = 0.3f;

    void SetFontInfo(int fontSize, int maxWidth, int lineHeight, int startX);
    void SetTextInfo(const char* tag, const char* name, const char* message, const engine::Color3& tagColor,
                     const engine::Color3& nameColor, const engine::Color3& textColor);
    void LimitOneLine(bool limit) { m_oneLine = limit; }
    // Lays the line out once, after the setters.
    void showText();
    float GetHeight() const { return m_height; }
    float GetWidth() const { return m_width; }
    void SetFirstLine(bool) {}
    void changeLine() {}

    const std::string& tagText() const { return m_tag; }
    const std::string& nameText() const { return m_name; }
    const std::string& messageText() const { return m_message; }

    // "/5" -> 5, "/12" -> 12 at character index i of chars; 0 when no face code starts there. len
    // receives the code's length in characters.
    static int faceCodeAt(const std::vector<std::string>& chars, size_t i, size_t& len);
    static std::vector<std::string> splitChars(const std::string& text);

private:
    engine::Node* addLabel(const std::string& text, const engine::Color3& colour, const char* font);
    float measure(const std::string& text) const;

    int m_fontSize = 24;
    int m_maxWidth = 580;
    int m_lineHeight = 26;
    int m_startX = 0;
    bool m_oneLine = false;
    std::string m_tag, m_name, m_message;
    engine::Color3 m_tagColor, m_nameColor, m_textColor;
    float m_height = 0;
    float m_width = 0;
    float m_x = 0, m_y = 0;
};
