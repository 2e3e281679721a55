/*
 * Builds a chat row as one text label and works out how tall the row is. The setters only store
 * values; showText joins the stored parts, counts the wrapped lines and replaces the children with
 * a new label. Text, font and line mode therefore have to be set before showText, and GetHeight
 * reports the height of the last showText, 0 before the first.
 */
#pragma once
// Placeholder of the rich chat row: one wrapped label of "[prefix]name:text"; its own subsystem
// completes it (emoticon pictures and colours by piece).
#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMetrics.h"
#include "stubs/StubLayer.h"

class TextItem : public StubLayer {
public:
    ENGINE_CREATE(TextItem)
    const char* getTypeName() const override { return "TextItem"; }
    void LimitOneLine(bool one) { oneLine = one; }
    void SetFontInfo(int size, int wrap, int height, int x) {
        fontSize = size;
        wrapWidth = wrap;
        lineHeight = height;
        startX = x;
    }
    void SetTextInfo(const char* prefix, const char* name, const char* text, engine::Color3 prefixColor,
                     engine::Color3 nameColor, engine::Color3 textColor) {
        prefixText = prefix ? prefix : "";
        nameText = name ? name : "";
        bodyText = text ? text : "";
        prefixColour = prefixColor;
        nameColour = nameColor;
        textColour = textColor;
    }
    void showText() {
        removeAllChildren();
        const std::string all = shownText();
        // The indent takes part of the wrap width: 580 with a start of 20 leaves 560. One-line
        // mode counts one line however long the text is.
        const float wrap = oneLine ? 0.f : static_cast<float>(wrapWidth - startX);
        size_t lines = oneLine ? 1 : engine::text::wrap(all, static_cast<float>(fontSize), wrap).size();
        if (lines == 0) lines = 1;
        // Three lines of 26 give 78; this is set even when the label cannot be created.
        height = static_cast<float>(lines) * static_cast<float>(lineHeight);
        engine::Label* label = engine::Label::createWithSystemFont(all, "", static_cast<float>(fontSize));
        if (!label) return;
        if (!oneLine) label->setMaxLineWidth(wrap);
        // One label has one colour, so the prefix and name colours are stored but not applied.
        label->setTextColor(textColour);
        // Anchored at its top left corner, the label hangs down from the row's origin.
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setPosition(static_cast<float>(startX), 0);
        addChild(label, 1);
    }
    float GetHeight() const { return height; }
    std::string shownText() const {
        std::string out;
        if (!prefixText.empty()) out += "[" + prefixText + "]";
        if (!nameText.empty()) out += nameText + ":";
        return out + bodyText;
    }

    std::string prefixText, nameText, bodyText;
    engine::Color3 prefixColour, nameColour, textColour;
    int fontSize = 24, wrapWidth = 580, lineHeight = 26, startX = 0;
    bool oneLine = true;
    float height = 0;
};
