/*
 * Draws a node tree in software into an RGBA image. The public entry points take the render mutex,
 * set up a Canvas and hand the tree to a Painter, which visits children with negative z-order,
 * then the node itself, then the other children. With shortcuts on it walks twice, first to learn
 * what later opaque fills hide and then to draw, and both walks must number the nodes alike.
 * Decoded pictures and laid-out texts are kept between renders as shared state under that mutex.
 * Fills may stay pending in the canvas, so finish() has to run before the pixels are read.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ColorLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LineNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Manifest.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/WebView.h"

namespace engine {
namespace render {

namespace {

constexpr float kNameFontSize = 11;
constexpr uint8_t kDimmed = 128;  // disabled buttons: half brightness
// In content units, taken off at the left and at the right of the text.
constexpr float kEditPadding = 6;
constexpr unsigned kPictureless = 70;  // fill of a button without any picture

// Pixels of a picture: from the texture cache when it holds them, else decoded once from the file.
// Names without a file have no pixels (drawn as boxes).
class Pictures {
public:
    static Pictures& get() {
        static Pictures p;
        return p;
    }
    struct Pixels {
        const unsigned char* data = nullptr;
        int width = 0, height = 0;
    };
    // The pointer returned is borrowed from the texture or from cache_, so it is for use within
    // the current drawing step. The texture cache is asked on each call and wins over a picture
    // decoded earlier.
    Pixels find(const std::string& name) {
        Pixels out;
        if (name.empty())
            return out;
        if (Texture* t = TextureCache::getInstance()->getTextureForKey(name); t && t->hasPixels()) {
            out.data = t->getPixels().data();
            out.width = t->getPixelsWide();
            out.height = t->getPixelsHigh();
            return out;
        }
        FileSystem* fs = FileSystem::getInstance();
        // Under another root or other search paths the same name may mean another file, so all
        // decoded pictures go.
        if (fs->getResourceRoot() != root_ || fs->getSearchPaths() != paths_) {
            cache_.clear();
            root_ = fs->getResourceRoot();
            paths_ = fs->getSearchPaths();
        }
        auto it = cache_.find(name);
        if (it == cache_.end()) {
            auto img = std::make_unique<Image>();
            // An absolute path needs no manifest entry. For other names the manifest is asked
            // first, and an unlisted one never reaches the file system.
            const bool listed = name[0] == '/' || Manifest::getInstance()->hasPicture(name);
            if (!listed || !fs->isFileExist(name) || !img->initWithImageFile(name))
                img.reset();
            // A failure is stored too, as a null entry, so a missing picture is not looked for
            // again in each frame.
            it = cache_.emplace(name, std::move(img)).first;
        }
        if (it->second) {
            out.data = it->second->getData().data();
            out.width = it->second->getWidth();
            out.height = it->second->getHeight();
        }
        return out;
    }

private:
    std::string root_;
    std::vector<std::string> paths_;
    std::map<std::string, std::unique_ptr<Image>> cache_;
};

// Texts as lines() draws them: wrapped, measured, each character's glyph and cell found. Labels stay the
// same from frame to frame, so this is kept across frames, keyed by the text, its size, its wrap width
// and the scale to pixels; emptied when the font drops its glyphs.
struct LaidText {
    // The glyph belongs to the font's cache and dangles once its generation changes. The cell is
    // the advance in content units, not in pixels.
    struct Char {
        const Glyph* glyph;
        float cell;
    };
    struct Line {
        float width = 0;
        std::vector<Char> chars;
    };
    std::vector<Line> lines;
};

class TextLayouts {
public:
    static TextLayouts& get() {
        static TextLayouts t;
        return t;
    }
    // wrapWidth < 0: the text is one line as it is (no breaks at all).
    const LaidText& find(const std::string& s, float size, float wrapWidth, float kx, float ky) {
        Font* font = Font::getInstance();
        // This has to come before the lookup: after a change of generation the stored layouts
        // point at glyphs that no longer exist.
        if (font->generation() != generation_ || map_.size() >= kLimit) {
            map_.clear();
            generation_ = font->generation();
        }
        // The key is the text followed by the raw bytes of four floats. That tail has a fixed
        // length, so different inputs cannot run together into one key. Scales that differ in the
        // last bit count as different.
        key_.assign(s);
        for (float f : {size, wrapWidth, kx, ky}) key_.append(reinterpret_cast<const char*>(&f), sizeof f);
        auto it = map_.find(key_);
        if (it != map_.end())
            return it->second;
        LaidText laid;
        // The font may drop its glyphs while this text is laid out: then once more, from a whole cache.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // A glyph() call during the layout can empty the font's cache and leave the characters
            // found before it dangling; a changed generation shows that this happened.
            const uint64_t before = font->generation();
            laid = layout(s, size, wrapWidth, kx, ky);
            if (font->generation() == before)
                break;
        }
        // The other stored layouts point into the dropped glyphs as well, so they go even though
        // the new one is whole.
        if (font->generation() != generation_) {
            map_.clear();
            generation_ = font->generation();
        }
        // The reference holds until the map is next cleared, which a later find() may do.
        return map_.emplace(key_, std::move(laid)).first->second;
    }

private:
    static constexpr size_t kLimit = 4096;
    static LaidText layout(const std::string& s, float size, float wrapWidth, float kx, float ky) {
        LaidText out;
        const std::vector<std::string> ls =
            wrapWidth < 0 ? std::vector<std::string>{s} : text::wrap(s, size, wrapWidth);
        for (const auto& line : ls) {
            LaidText::Line l;
            l.width = text::lineWidth(line, size);
            text::forEachChar(line, [&](const std::string& ch) {
                const float cell = text::charWidth(ch, size);
                size_t at = 0;
                const uint32_t cp = nextCodepoint(ch, at);
                // The glyph is asked for in pixels, since the bitmap must match the final scale,
                // while the cell is stored unscaled for moving the pen.
                l.chars.push_back({&Font::getInstance()->glyph(cp, size * ky, cell * kx), cell});
            });
            out.lines.push_back(std::move(l));
        }
        return out;
    }

    std::unordered_map<std::string, LaidText> map_;
    std::string key_;
    uint64_t generation_ = 0;
};

// The alpha is limited before it is narrowed, so a value above 255 cannot wrap round to a faint
// one.
Rgba rgba(const Color3& c, unsigned a) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::min(a, 255u))};
}

// Adding 127 rounds to the nearest value: 100 times 2 gives 327 / 255 = 1, where plain division
// would give 0. Multiplying by 255 changes nothing.
Color3 multiply(const Color3& x, const Color3& y) {
    auto m = [](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((unsigned(a) * unsigned(b) + 127) / 255);
    };
    return {m(x.r, y.r), m(x.g, y.g), m(x.b, y.b)};
}

Affine translate(float x, float y) {
    Affine t;
    t.tx = x;
    t.ty = y;
    return t;
}

// Maps the texels of src onto the content rectangle dst (y up).
Affine texelsToContent(const Rect& src, const Rect& dst, bool flipX, bool flipY) {
    // Texel rows run down and content runs up, so the y scale is negative unless flipped. Example:
    // 32 x 32 texels onto a 64 x 64 rectangle at (10, 20) give scale 2, tx 10 and ty 84, so row 0
    // lies at the top edge, 84, and row 32 at 20. The sides of src must not be zero.
    Affine m;
    const float sx = dst.size.width / src.size.width, sy = dst.size.height / src.size.height;
    m.a = flipX ? -sx : sx;
    m.d = flipY ? sy : -sy;
    m.tx = flipX ? dst.getMaxX() + src.getMinX() * sx : dst.getMinX() - src.getMinX() * sx;
    m.ty = flipY ? dst.getMinY() - src.getMinY() * sy : dst.getMaxY() + src.getMinY() * sy;
    return m;
}

// What drawSelf does with a node, in the order it tries the kinds.
enum class Kind : uint8_t {
    // The order carries meaning: opaqueFill() takes the kinds before ColorLayer as ones that do
    // not simply fill their content, so the place of a new kind has to be chosen with that in
    // mind.
    None,  // not a widget: nothing of its own
    Button,
    EditBox,
    TextBase,
    RichText,
    Sprite,
    ProgressTimer,
    NineSlice,
    LoadingBar,
    LineNode,
    ColorLayer,
    Panel,
    WebView,
    ImageView,
    Slider,
    Picture,
};

// The flags stand apart from the kind because a class may be both a Panel and an earlier kind: it
// is drawn as the earlier kind, but visit() still has to clip to it.
struct Sort {
    Kind kind = Kind::None;
    bool panel = false;  // a Panel, whatever drawSelf takes it for
    bool layer = false;  // a ColorLayer
};

// The first match decides, so a class that fits several kinds is drawn as the earliest. The flags
// are set even for a node that is no widget.
Sort sortOf(Node* n) {
    Sort s;
    s.panel = dynamic_cast<Panel*>(n) != nullptr;
    s.layer = dynamic_cast<ColorLayer*>(n) != nullptr;
    auto* w = dynamic_cast<Widget*>(n);
    if (!w)
        s.kind = Kind::None;
    else if (dynamic_cast<Button*>(w))
        s.kind = Kind::Button;
    else if (dynamic_cast<EditBox*>(w))
        s.kind = Kind::EditBox;
    else if (dynamic_cast<TextBase*>(w))
        s.kind = Kind::TextBase;
    else if (dynamic_cast<RichText*>(w))
        s.kind = Kind::RichText;
    else if (dynamic_cast<Sprite*>(w))
        s.kind = Kind::Sprite;
    else if (dynamic_cast<ProgressTimer*>(w))
        s.kind = Kind::ProgressTimer;
    else if (dynamic_cast<NineSliceSprite*>(w))
        s.kind = Kind::NineSlice;
    else if (dynamic_cast<LoadingBar*>(w))
        s.kind = Kind::LoadingBar;
    else if (dynamic_cast<LineNode*>(w))
        s.kind = Kind::LineNode;
    else if (s.layer)
        s.kind = Kind::ColorLayer;
    else if (s.panel)
        s.kind = Kind::Panel;
    else if (dynamic_cast<WebView*>(w))
        s.kind = Kind::WebView;
    else if (dynamic_cast<ImageView*>(w))
        s.kind = Kind::ImageView;
    else if (dynamic_cast<Slider*>(w))
        s.kind = Kind::Slider;
    else
        s.kind = Kind::Picture;
    return s;
}

class Painter {
public:
    Painter(Canvas& canvas, bool shortcuts) : canvas_(canvas), shortcuts_(shortcuts) {
        // World y runs up and pixel rows run down: on a canvas 480 high, y = 0 maps to 480 and y =
        // 480 to 0.
        flip_.d = -1;
        flip_.ty = static_cast<float>(canvas.height());
    }

    // Parameters are the y-up map and the opacity that the parent hands down. A hidden or fully
    // transparent node ends its whole subtree before it is counted, in both walks alike, so the
    // step numbers agree. The children must already be sorted by z-order, as the first loop stops
    // at the first one that is not negative.
    void visit(Node* n, const Affine& parentWorld, unsigned parentOpacity) {
        if (!n->isVisible())
            return;
        // Rounded so that 255 times 255 stays 255; an opaque node under opaque parents therefore
        // still counts as opaque in opaqueFill().
        const unsigned opacity = (parentOpacity * n->getOpacity() + 127) / 255;
        if (opacity == 0)
            return;
        const Affine world = parentWorld * n->getNodeToParentTransform();
        const Affine px = flip_ * world;
        const PixelRect saved = canvas_.clip();
        const auto& kids = n->getChildren();
        auto* panel = sort(n).panel ? static_cast<Panel*>(n) : nullptr;
        // The clip is set before any child is visited and holds for the node's own drawing too. It
        // is intersected with the clip around it, so nested panels can only narrow it.
        const bool clips = panel && panel->isClippingEnabled();
        const Size& size = n->getContentSize();
        size_t i = 0;
        if (clips)
            canvas_.setClip(saved.intersect(canvas_.bounds(px, Rect(0, 0, size.width, size.height))));
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i], world, opacity);
        // Nodes inside rich text are met only while drawing, because the first walk never calls
        // drawSelf(). Counting them would shift the number of each later node away from what the
        // first walk recorded.
        if (nested_ == 0) {
            PixelRect filled;
            if (looking_ && opaqueFill(n, px, opacity, filled)) {
                // Nothing before the last node that fills the whole canvas shows; other big opaque
                // fills hide what lies under them.
                if (same(canvas_.clip(), canvas_.full()) && same(filled, canvas_.full())) {
                    // The covers found so far would hide only drawing that is now skipped
                    // altogether, so they are dropped.
                    start_ = step_;
                    covers_.clear();
                } else if (long(filled.x1 - filled.x0) * long(filled.y1 - filled.y0) >= kCoverArea) {
                    // Steps grow along the walk, so the list is already in the order that
                    // coverLater() asks for.
                    covers_.push_back(Canvas::Cover{filled, step_});
                }
            }
            // Told before the node draws, so that its own cover no longer counts as a later one
            // and its fill is painted.
            if (!looking_)
                canvas_.atStep(step_);
            ++step_;
        }
        // step_ is already one past this node. With start_ at 7, node 6 arrives with step_ 7 and
        // is skipped, and node 7 arrives with 8 and is drawn.
        if (!looking_ && step_ > start_)
            drawSelf(n, px, opacity);
        for (; i < kids.size(); ++i) visit(kids[i], world, opacity);
        // Siblings and the parent's later drawing need the clip as it was on entry.
        canvas_.setClip(saved);
    }

    // Draws node: a first walk finds where drawing may start and which opaque fills hide what is
    // drawn before them, a second draws.
    void draw(Node* node, const Affine& parent, unsigned opacity) {
        // Without shortcuts the first walk is left out: start_ stays 0, there are no covers and
        // each visible node is drawn. start_ is not reset here, so a Painter serves for one draw.
        looking_ = shortcuts_;
        if (looking_)
            visit(node, parent, opacity);
        looking_ = false;
        canvas_.coverLater(std::move(covers_));
        // The second walk has to count from 0 again for its steps to match the covers and start_.
        step_ = 0;
        visit(node, parent, opacity);
    }

private:
    // In pixels. A fill of 64 x 63 is 4032 and is not recorded as a cover; one of 64 x 64 is.
    static constexpr long kCoverArea = 64 * 64;

    static bool same(const PixelRect& a, const PixelRect& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    }

    // Whether drawSelf(n) fills its content with an opaque colour (as the colour layer and panel
    // branches there do), and the pixels it covers.
    bool opaqueFill(Node* n, const Affine& px, unsigned opacity, PixelRect& filled) const {
        // Anything see-through leaves what lies beneath it visible and so cannot hide it.
        if (opacity < 255)
            return false;
        const Sort sorted = sort(n);
        auto* panel = sorted.panel ? static_cast<Panel*>(n) : nullptr;
        const bool layer = !panel && sorted.layer;
        if (!layer && !(panel && panel->hasBackGroundColor() && panel->getBackGroundColorOpacity() >= 255))
            return false;
        // drawSelf tries the kinds before the colour layer first.
        if (sorted.kind == Kind::None || sorted.kind < Kind::ColorLayer)
            return false;
        const Size& size = n->getContentSize();
        // A rotated or skewed fill gets false from fillPixels() and so hides nothing, nor does one
        // that covers no pixel.
        return canvas_.fillPixels(px, size.width, size.height, filled) && !filled.empty();
    }

    // --- primitives ------------------------------------------------------------------------------

    // A picture by name over the content rectangle dst; a box with the name when it has no pixels.
    void picture(const std::string& name, const Affine& px, const Rect& dst, Rgba tint, bool flipX = false,
                 bool flipY = false) {
        auto p = Pictures::get().find(name);
        if (!p.data) {
            box(name, px, dst, tint);
            return;
        }
        pixels(p, Rect(0, 0, static_cast<float>(p.width), static_cast<float>(p.height)), px, dst, tint, flipX,
               flipY);
    }

    void pixels(const Pictures::Pixels& p, const Rect& src, const Affine& px, const Rect& dst, Rgba tint,
                bool flipX = false, bool flipY = false) {
        // Written as negated comparisons so that NaN is turned away along with zero and negative
        // sides. A src of zero size would make texelsToContent() divide by zero.
        if (!(src.size.width > 0) || !(src.size.height > 0) || !(dst.size.width > 0) ||
            !(dst.size.height > 0))
            return;
        canvas_.drawPicture(p.data, p.width, p.height, src, px * texelsToContent(src, dst, flipX, flipY),
                            tint);
    }

    // Nine slices: the corners keep their size, the edges and the middle stretch.
    void nineSlice(const std::string& name, const Affine& px, const Size& size, Rect insets, Rgba tint) {
        auto p = Pictures::get().find(name);
        if (!p.data) {
            box(name, px, Rect(Vec2(), size), tint);
            return;
        }
        const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
        // The insets are the stretching middle part in texels. Without usable ones each side is
        // cut into thirds: a 30 x 30 picture gets (10, 10, 10, 10).
        if (!(insets.size.width > 0) || !(insets.size.height > 0))
            insets = Rect(w / 3, h / 3, w / 3, h / 3);
        // Texel columns and rows (y down), then content columns and rows (y up).
        const float su[4] = {0, insets.getMinX(), insets.getMaxX(), w};
        const float sv[4] = {0, insets.getMinY(), insets.getMaxY(), h};
        // Opposite borders may take at most half of the box each, so they cannot overlap. Borders
        // 10 wide in a box 16 wide shrink to 8 each; the middle is then 0 wide and pixels() skips
        // it.
        const float left = std::min(su[1], size.width / 2), right = std::min(w - su[2], size.width / 2);
        const float top = std::min(sv[1], size.height / 2), bottom = std::min(h - sv[2], size.height / 2);
        const float dx[4] = {0, left, size.width - right, size.width};
        // Runs from the top down to match the texel rows: row r fills the space from dy[r + 1] up
        // to dy[r].
        const float dy[4] = {size.height, size.height - top, bottom, 0};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const Rect src(su[c], sv[r], su[c + 1] - su[c], sv[r + 1] - sv[r]);
                const Rect dst(dx[c], dy[r + 1], dx[c + 1] - dx[c], dy[r] - dy[r + 1]);
                pixels(p, src, px, dst, tint);
            }
    }

    // A picture known only by name: a box in a colour of its own with the name written small inside.
    // With a fill below 255 (a button without any picture) the box is see-through and its frame bright.
    void box(const std::string& name, const Affine& px, const Rect& r, Rgba tint, unsigned fill = 255,
             bool label = true) {
        if (!(r.size.width > 0) || !(r.size.height > 0))
            return;
        // The colour follows from the name, so the same missing picture looks the same wherever it
        // is used.
        const Color3 c = multiply(placeholderColor(name), Color3(tint.r, tint.g, tint.b));
        canvas_.fillRect(px * translate(r.getMinX(), r.getMinY()), r.size.width, r.size.height,
                         rgba(c, tint.a * fill / 255));
        // A darker frame one pixel wide.
        const float kx = std::hypot(px.a, px.b), ky = std::hypot(px.c, px.d);
        // A map flattened to nothing would make the pixel sizes below infinite.
        if (!(kx > 0) || !(ky > 0))
            return;
        const Rgba edge = fill < 255 ? rgba(c, tint.a) : rgba(Color3(c.r / 2, c.g / 2, c.b / 2), tint.a);
        // One pixel in content units: at a scale of 2 that is half a unit.
        const float ex = 1 / kx, ey = 1 / ky;
        const Affine o = px * translate(r.getMinX(), r.getMinY());
        canvas_.fillRect(o, r.size.width, ey, edge);
        canvas_.fillRect(o * translate(0, r.size.height - ey), r.size.width, ey, edge);
        canvas_.fillRect(o, ex, r.size.height, edge);
        canvas_.fillRect(o * translate(r.size.width - ex, 0), ex, r.size.height, edge);
        // A box less than 8 pixels high on the canvas gets no name.
        if (!label || name.empty() || r.size.height * ky < 8)
            return;
        // The name may wrap to more lines than the box has room for, so it is cut at the edges.
        const PixelRect saved = canvas_.clip();
        canvas_.setClip(saved.intersect(canvas_.bounds(px, r)));
        // Low boxes get smaller writing: a height of 10 gives size 8 instead of 11.
        const float size = std::min(kNameFontSize, r.size.height * 0.8f);
        // Weighs the channels 3, 6 and 1, green counting most. A box of (200, 200, 100) comes to
        // 190 and gets black ink. A see-through box gets white, as its own colour says little
        // about what shows behind the text.
        const Color3 ink =
            fill == 255 && (c.r * 3 + c.g * 6 + c.b) / 10 > 140 ? Color3::black() : Color3::white();
        lines(px * translate(r.getMinX(), r.getMinY()), name, r.size.width, size, rgba(ink, tint.a), r.size,
              TextHAlignment::CENTER, TextVAlignment::CENTER);
        canvas_.setClip(saved);
    }

    // One character at pen position (content units, baseline); returns its advance.
    float glyph(const std::string& ch, float size, float penX, float baselineY, const Affine& px, float kx,
                float ky, Rgba color) {
        const float cell = text::charWidth(ch, size);
        size_t at = 0;
        const uint32_t cp = nextCodepoint(ch, at);
        // The glyph reference is used up within this statement, before another glyph() call could
        // empty the font's cache.
        drawGlyph(Font::getInstance()->glyph(cp, size * ky, cell * kx), penX, baselineY, px, kx, ky, color);
        return cell;
    }

    // The mask is already rasterised at its final size, so t divides by the scale that px will
    // apply and a mask texel comes out one pixel large. With kx = 2 and left = 3 the offset is 1.5
    // units, which px turns back into 3 pixels. The y scale is negative because mask rows run
    // down.
    void drawGlyph(const Glyph& g, float penX, float baselineY, const Affine& px, float kx, float ky,
                   Rgba color) {
        if (g.width > 0 && g.height > 0) {
            Affine t;
            t.a = 1 / kx;
            t.d = -1 / ky;
            t.tx = penX + static_cast<float>(g.left) / kx;
            t.ty = baselineY - static_cast<float>(g.top) / ky;
            Affine m = px * t;
            if (m.b == 0 && m.c == 0) {  // keep upright text on whole pixels
                m.tx = std::round(m.tx);
                m.ty = std::round(m.ty);
            }
            canvas_.drawMask(g.coverage.data(), g.width, g.height, m, color);
        }
    }

    // A text in a box (content units), wrapped at wrapWidth (0: only at newlines; below 0: not at all),
    // its lines placed as the engine's text metrics measure them.
    void lines(const Affine& px, const std::string& s, float wrapWidth, float size, Rgba color,
               const Size& box, TextHAlignment h, TextVAlignment v) {
        // The negated comparison also drops a NaN size.
        if (!(size > 0) || color.a == 0)
            return;
        // The lengths of the mapped axes, so a turn does not disturb the scale: a quarter turn at
        // scale 2 has a = 0 and b = 2, which still gives 2.
        const float kx = std::hypot(px.a, px.b), ky = std::hypot(px.c, px.d);
        // Glyph sizes are multiplied by these scales and offsets divided by them, so an almost
        // flattened text is left out.
        if (!(kx > 0.01f) || !(ky > 0.01f))
            return;
        // Nothing in the loop below asks the font for a glyph or looks up another layout, so the
        // reference and its glyph pointers last until the text is drawn.
        const LaidText& laid = TextLayouts::get().find(s, size, wrapWidth, kx, ky);
        const float lh = text::lineHeight(size);
        const float block = lh * static_cast<float>(laid.lines.size());
        // The upper edge of the first line, with y up. In a box 100 high, two lines of 20 start at
        // 100 for top, 70 for centre and 40 for bottom alignment.
        float top = box.height;
        if (v == TextVAlignment::CENTER)
            top = (box.height + block) / 2;
        else if (v == TextVAlignment::BOTTOM)
            top = block;
        // Measured downwards from the top of a line, hence subtracted from top below.
        const float base = Font::getInstance()->baseline(size, lh);
        for (const auto& line : laid.lines) {
            const float w = line.width;
            // A line wider than its box gets a negative start when centred: 120 in a box of 100
            // begins at -10 and sticks out on both sides.
            float x = 0;
            if (h == TextHAlignment::CENTER)
                x = (box.width - w) / 2;
            else if (h == TextHAlignment::RIGHT)
                x = box.width - w;
            for (const LaidText::Char& c : line.chars) {
                drawGlyph(*c.glyph, x, top - base, px, kx, ky, color);
                x += c.cell;
            }
            top -= lh;
        }
    }

    // --- nodes -----------------------------------------------------------------------------------

    void drawSelf(Node* n, const Affine& px, unsigned opacity) {
        // The downcasts below are static and rely on this kind, which sortOf() found with dynamic
        // casts on the same class.
        const Kind kind = sort(n).kind;
        if (kind == Kind::None)
            return;
        auto* w = static_cast<Widget*>(n);
        const Size& size = n->getContentSize();
        const Rect all(Vec2(), size);
        // The text kinds and the line node take the bare opacity instead, because they bring
        // colours of their own.
        const Rgba tint = rgba(n->getColor(), opacity);
        // Kinds with a method of their own return from the switch; the others fall out of it into
        // the tests below.
        switch (kind) {
            case Kind::Button:
                return button(static_cast<Button*>(w), px, tint);
            case Kind::EditBox:
                return editBox(static_cast<EditBox*>(w), px, tint);
            case Kind::TextBase:
                return textWidget(static_cast<TextBase*>(w), px, opacity);
            case Kind::RichText:
                return richText(static_cast<RichText*>(w), px, opacity);
            case Kind::Sprite:
                return sprite(static_cast<Sprite*>(w), px, tint);
            case Kind::ProgressTimer:
                return progress(static_cast<ProgressTimer*>(w), px, tint);
            case Kind::NineSlice: {
                auto* s = static_cast<NineSliceSprite*>(w);
                return nineSlice(s->getPictureName(), px, size, s->getCapInsets(), tint);
            }
            case Kind::LoadingBar:
                return loadingBar(static_cast<LoadingBar*>(w), px, tint);
            case Kind::LineNode:
                return lineNode(static_cast<LineNode*>(w), px, opacity);
            default:
                break;
        }
        if (kind == Kind::ColorLayer) {
            canvas_.fillRect(px, size.width, size.height, tint);
            return;
        }
        if (kind == Kind::Panel) {
            auto* p = static_cast<Panel*>(w);
            // The colour goes beneath the image. Its alpha combines both opacities, so 255 with a
            // background opacity of 128 gives 128, while the image follows the node's opacity
            // alone.
            if (p->hasBackGroundColor())
                canvas_.fillRect(px, size.width, size.height,
                                 rgba(multiply(p->getBackGroundColor(), n->getColor()),
                                      opacity * p->getBackGroundColorOpacity() / 255));
            if (!p->getBackGroundImageName().empty())
                picture(p->getBackGroundImageName(), px, all, tint);
            return;
        }
        if (kind == Kind::WebView) {
            // The page itself is not rendered; its area appears as an even light grey.
            canvas_.fillRect(px, size.width, size.height, rgba(Color3(235, 235, 235), opacity));
            return;
        }
        // An image view without nine slices goes on to the plain picture at the end.
        if (auto* iv = kind == Kind::ImageView ? static_cast<ImageView*>(w) : nullptr;
            iv && iv->isScale9Enabled())
            return nineSlice(iv->getPictureName(), px, size, iv->getCapInsets(), tint);
        if (kind == Kind::Slider)
            return slider(static_cast<Slider*>(w), px, tint);
        // Image views, check boxes, menu items, sliders and any other widget showing a picture.
        const std::string name = w->getPictureName();
        // A widget that names no picture draws nothing of its own.
        if (!name.empty())
            picture(name, px, all, tint);
    }

    void button(Button* b, const Affine& pressed, Rgba tint) {
        const Size& size = b->getContentSize();
        // A held button with the pressed action is drawn zoomed about its centre.
        const float zoom = b->getRenderScale();
        Affine scale;
        scale.a = scale.d = zoom;
        // Read from the right: the centre goes to the origin, is scaled there and goes back. At a
        // zoom of 1.1 a button 100 wide reaches from -5 to 105.
        const Affine px = zoom == 1.f ? pressed
                                      : pressed * translate(size.width / 2, size.height / 2) * scale *
                                            translate(-size.width / 2, -size.height / 2);
        // The alpha is left alone, so the button darkens without fading: 200 becomes 200 * 128 /
        // 255 = 100.
        if (!b->isEnabled() || !b->isBright()) {
            tint.r = static_cast<uint8_t>(tint.r * kDimmed / 255);
            tint.g = static_cast<uint8_t>(tint.g * kDimmed / 255);
            tint.b = static_cast<uint8_t>(tint.b * kDimmed / 255);
        }
        std::string name = b->getPictureName();
        // The normal texture's name is tried before the button counts as having no picture.
        if (name.empty())
            name = b->getNormalTextureName();
        // The box carries the button's name only when there is no title, as both would be centred
        // on the same spot.
        if (!name.empty())
            picture(name, px, Rect(Vec2(), size), tint);
        else  // no art at all: a see-through frame with the button's name, so it can still be found
            box(b->getName(), px, Rect(Vec2(), size), tint, kPictureless, b->getTitleText().empty());
        if (!b->getTitleText().empty()) {
            // Uses the tint after dimming, so the title of a disabled button darkens along with
            // its picture.
            const Color3 c = multiply(b->getTitleColor(), Color3(tint.r, tint.g, tint.b));
            lines(px, b->getTitleText(), 0, b->getTitleFontSize(), rgba(c, tint.a), size,
                  TextHAlignment::CENTER, TextVAlignment::CENTER);
        }
    }

    void editBox(EditBox* e, const Affine& px, Rgba tint) {
        const Size& size = e->getContentSize();
        // The empty insets make nineSlice() cut the background into thirds.
        if (!e->getBackgroundName().empty())
            nineSlice(e->getBackgroundName(), px, size, Rect(), tint);
        std::string shown = e->getText();
        float fontSize = e->getFontSize();
        Color3 color = e->getFontColor();
        // The placeholder stands in for empty text and is shown readable even in a password box.
        if (shown.empty()) {
            shown = e->getPlaceHolder();
            color = e->getPlaceholderFontColor();
        } else if (e->isPassword()) {
            // One asterisk for each character, not each byte: three Chinese characters take nine
            // bytes and show as three.
            shown = std::string(text::utf8Length(shown), '*');
        }
        if (shown.empty())
            return;
        const PixelRect saved = canvas_.clip();
        // The text is laid out as one unbroken line, so whatever is longer than the box has to be
        // cut off here.
        canvas_.setClip(saved.intersect(canvas_.bounds(px, Rect(Vec2(), size))));
        // A box narrower than both paddings, 12 units, gets a width of 0 instead of a negative
        // one.
        const Size inner(std::max(0.f, size.width - 2 * kEditPadding), size.height);
        lines(px * translate(kEditPadding, 0), shown, -1, fontSize,
              rgba(multiply(color, e->getColor()), tint.a), inner, TextHAlignment::LEFT,
              TextVAlignment::CENTER);
        canvas_.setClip(saved);
    }

    void textWidget(TextBase* t, const Affine& px, unsigned opacity) {
        if (t->getString().empty())
            return;
        const float size = t->getFontSize();
        const Size area = t->getTextAreaSize();
        // Without an area width the text breaks at newlines only. A negative value must not get
        // through, since lines() would then not break at all.
        const float wrapWidth = area.width > 0 ? area.width : 0;
        const Color3 color = multiply(t->getTextColor(), t->getColor());
        // Drawn first so that the text lies over it, two units to the right and down, at half the
        // opacity.
        if (t->hasShadow())
            lines(px * translate(2, -2), t->getString(), wrapWidth, size, rgba(Color3::black(), opacity / 2),
                  t->getContentSize(), t->getTextHorizontalAlignment(), t->getTextVerticalAlignment());
        lines(px, t->getString(), wrapWidth, size, rgba(color, opacity), t->getContentSize(),
              t->getTextHorizontalAlignment(), t->getTextVerticalAlignment());
    }

    // Elements flow left to right from the top and wrap at the box width.
    void richText(RichText* r, const Affine& px, unsigned opacity) {
        const Size& size = r->getContentSize();
        const float kx = std::hypot(px.a, px.b), ky = std::hypot(px.c, px.d);
        if (!(kx > 0.01f) || !(ky > 0.01f))
            return;
        // One line height serves the whole text, taken from its largest font, so a change of size
        // within a line cannot upset the line spacing.
        float lh = 0;
        for (auto* e : r->getElements())
            if (auto* t = dynamic_cast<RichElementText*>(e))
                lh = std::max(lh, text::lineHeight(t->getFontSize()));
        // With no text elements, only custom nodes for instance, lines are spaced as for size 20.
        if (lh <= 0)
            lh = text::lineHeight(20);
        float x = 0, top = size.height;
        const float maxWidth = size.width;
        for (auto* e : r->getElements()) {
            const unsigned a = (opacity * e->getOpacity() + 127) / 255;
            if (auto* t = dynamic_cast<RichElementText*>(e)) {
                const float fs = t->getFontSize();
                // Takes the common line height, so smaller characters are centred in the same line
                // as larger ones.
                const float base = Font::getInstance()->baseline(fs, lh);
                for (const auto& ch : text::utf8Chars(t->getText())) {
                    if (ch == "\n") {
                        x = 0;
                        top -= lh;
                        continue;
                    }
                    const float cw = text::charWidth(ch, fs);
                    // With 90 of 100 units used, a character 20 wide moves to the next line. At x
                    // = 0 it stays even when it is too wide, since a new line would give it no
                    // more room.
                    if (maxWidth > 0 && x > 0 && x + cw > maxWidth) {
                        x = 0;
                        top -= lh;
                    }
                    x += glyph(ch, fs, x, top - base, px, kx, ky,
                               rgba(multiply(e->getColor(), r->getColor()), a));
                }
            } else if (auto* c = dynamic_cast<RichElementCustomNode*>(e)) {
                Node* node = c->getCustomNode();
                if (!node)
                    continue;
                const Size ns = node->getContentSize();
                // A node wraps as a whole by the same rule as a character. The next line is still
                // lh lower, however tall the node is.
                if (maxWidth > 0 && x > 0 && x + ns.width > maxWidth) {
                    x = 0;
                    top -= lh;
                }
                // Inline: the node's content sits on the pen, whatever its own position says.
                const Vec2 ap = node->getAnchorPointInPoints();
                // visit() expects a y-up map and applies flip_ itself, so the flip already
                // contained in px is taken out first.
                const Affine at =
                    flip_.inverse() * px *
                    translate(x + ap.x - node->getPositionX(), top - ns.height + ap.y - node->getPositionY());
                // Raised around the call so that the step count stays as the first walk left it.
                ++nested_;  // drawn within this node's step
                visit(node, at, a);
                --nested_;
                // The pen moves on by the unscaled content width, whatever scale the node itself
                // has.
                x += ns.width;
            }
        }
    }

    void sprite(Sprite* s, const Affine& px, Rgba tint) {
        const Size& size = s->getContentSize();
        Texture* t = s->getTexture();
        // The texture is used directly only when the sprite has no frame name; with one, the
        // picture is looked up by name below.
        if (t && t->hasPixels() && s->getSpriteFrameName().empty()) {
            Pictures::Pixels p{t->getPixels().data(), t->getPixelsWide(), t->getPixelsHigh()};
            // An empty texture rectangle stands for the whole texture.
            Rect src = s->getTextureRect();
            if (!(src.size.width > 0) || !(src.size.height > 0))
                src = Rect(0, 0, static_cast<float>(p.width), static_cast<float>(p.height));
            pixels(p, src, px, Rect(Vec2(), size), tint, s->isFlippedX(), s->isFlippedY());
            return;
        }
        const std::string name = s->getPictureName();
        if (!name.empty())
            picture(name, px, Rect(Vec2(), size), tint, s->isFlippedX(), s->isFlippedY());
    }

    // The sprite's own pixels, else its picture's.
    static Pictures::Pixels spritePixels(Sprite* s) {
        // Follows the rule in sprite(): a frame name, or a texture without pixels, sends the
        // search to the picture cache.
        if (Texture* t = s->getTexture(); t && t->hasPixels() && s->getSpriteFrameName().empty())
            return {t->getPixels().data(), t->getPixelsWide(), t->getPixelsHigh()};
        return Pictures::get().find(s->getPictureName());
    }

    void progress(ProgressTimer* p, const Affine& px, Rgba tint) {
        Sprite* s = p->getSprite();
        const float share = p->getPercentage() / 100.f;
        // Negated so that a NaN share stops here along with zero and negative ones.
        if (!s || !(share > 0))
            return;
        const Size& size = p->getContentSize();
        Pictures::Pixels pic = spritePixels(s);
        // Without pixels the sweep shows in the box colour of the picture.
        std::vector<unsigned char> solid;
        // solid is declared outside this block because pic points into it until the drawing calls
        // below are done.
        if (!pic.data) {
            const Color3 c = placeholderColor(s->getPictureName());
            solid.resize(64 * 64 * 4);
            for (size_t i = 0; i < solid.size(); i += 4) {
                solid[i] = c.r;
                solid[i + 1] = c.g;
                solid[i + 2] = c.b;
                solid[i + 3] = 255;
            }
            pic = {solid.data(), 64, 64};
        }
        const Rect src(0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height));
        // Source and target are cut by the same share, so the picture is uncovered and not
        // squeezed: at 25 percent a bar 200 wide shows its first quarter of texels over 50 units.
        if (p->getType() == ProgressTimer::Type::BAR) {
            pixels(pic, Rect(0, 0, src.size.width * share, src.size.height), px,
                   Rect(0, 0, size.width * share, size.height), tint);
            return;
        }
        // Radial: the picture where the sweep from twelve o'clock has reached.
        canvas_.drawPictureSwept(pic.data, pic.width, pic.height, src,
                                 px * texelsToContent(src, Rect(Vec2(), size), false, false), tint, share,
                                 p->isReverseDirection());
    }

    // The bar, its progress up to the percentage and the ball there.
    void slider(Slider* s, const Affine& px, Rgba tint) {
        const Size& size = s->getContentSize();
        // Relative to the slider's own maximum: 30 out of 60 gives 0.5.
        const float share = static_cast<float>(s->getPercent()) / static_cast<float>(s->getMaxPercent());
        if (!s->getPictureName().empty())
            picture(s->getPictureName(), px, Rect(Vec2(), size), tint);
        if (!s->getProgressBarTextureName().empty() && share > 0) {
            const std::string& name = s->getProgressBarTextureName();
            auto p = Pictures::get().find(name);
            const Rect dst(0, 0, size.width * share, size.height);
            // Cut like the bar in progress(). Without pixels, the box takes the shortened
            // rectangle so the value can still be read.
            if (p.data)
                pixels(p, Rect(0, 0, static_cast<float>(p.width) * share, static_cast<float>(p.height)), px,
                       dst, tint);
            else
                box(name, px, dst, tint);
        }
        if (!s->getBallTextureName().empty()) {
            // The ball is a square as high as the slider, centred on the end of the progress. On a
            // slider of 200 x 20 at one half it reaches from 90 to 110; at 0 half of it sticks out
            // on the left.
            const float side = size.height;
            picture(s->getBallTextureName(), px, Rect(size.width * share - side / 2, 0, side, side), tint);
        }
    }

    void loadingBar(LoadingBar* bar, const Affine& px, Rgba tint) {
        const Size& size = bar->getContentSize();
        const float share = bar->getPercent() / 100.f;
        if (!(share > 0) || bar->getPictureName().empty())
            return;
        const float w = size.width * share;
        // A bar that is not LEFT grows from its right end: 200 wide at 25 percent, it fills from
        // 150 to 200.
        const float x = bar->getDirection() == LoadingBar::Direction::LEFT ? 0 : size.width - w;
        auto p = Pictures::get().find(bar->getPictureName());
        if (!p.data) {
            box(bar->getPictureName(), px, Rect(x, 0, w, size.height), tint);
            return;
        }
        // The texels are cut from the same end and by the same share as the target, which keeps
        // the picture in place while the bar grows.
        const float pw = static_cast<float>(p.width) * share;
        const float sx =
            bar->getDirection() == LoadingBar::Direction::LEFT ? 0 : static_cast<float>(p.width) - pw;
        pixels(p, Rect(sx, 0, pw, static_cast<float>(p.height)), px, Rect(x, 0, w, size.height), tint);
    }

    void lineNode(LineNode* l, const Affine& px, unsigned opacity) {
        const float ky = std::hypot(px.c, px.d);
        for (const auto& line : l->getLines()) {
            const Vec2 d = line.to - line.from;
            const float len = d.length();
            // Two equal ends give no direction, and dividing by their distance would not give one
            // either.
            if (!(len > 0))
                continue;
            // A line is at least one pixel thick: at a scale of 0.5 that takes two units.
            const float width = std::max(line.width, ky > 0 ? 1 / ky : 1.f);
            const Vec2 u = d / len, nrm(-u.y, u.x);
            // Lays the rectangle of len x width along the line, with x following it and y across
            // it. The origin moves back by half the width so the line runs through the middle:
            // from (0, 0) to (10, 0) at width 2 it covers y from -1 to 1.
            Affine m;
            m.a = u.x;
            m.b = u.y;
            m.c = nrm.x;
            m.d = nrm.y;
            m.tx = line.from.x - nrm.x * width / 2;
            m.ty = line.from.y - nrm.y * width / 2;
            // NaN becomes 0 and the range is limited before rounding, so the narrowing to a byte
            // cannot wrap.
            auto byte = [](float v) {
                return static_cast<uint8_t>(
                    std::lround(std::max(0.f, std::min(std::isnan(v) ? 0.f : v, 1.f)) * 255));
            };
            const Rgba c{byte(line.color.r), byte(line.color.g), byte(line.color.b),
                         static_cast<uint8_t>(byte(line.color.a) * opacity / 255)};
            canvas_.fillRect(px * m, len, width, c);
        }
    }

    // The casts depend only on the node's class: worked out once per class met.
    const Sort& sort(Node* n) const {
        // Compares the addresses of the type objects, which is quick. Should one class have two
        // such objects, it merely gets a second entry with the same answer.
        const std::type_info* type = &typeid(*n);
        for (const auto& [t, sorted] : sorts_)
            if (t == type)
                return sorted;
        // Adding an entry may move the vector, so a reference returned earlier ends here. Callers
        // copy what they need before they ask about another node.
        sorts_.emplace_back(type, sortOf(n));
        return sorts_.back().second;
    }

    Canvas& canvas_;
    // Mutable because the const opaqueFill() may be the first to meet a class.
    mutable std::vector<std::pair<const std::type_info*, Sort>> sorts_;
    Affine flip_;
    const bool shortcuts_;
    // Set during the first walk, when nodes are counted and fills noted but nothing is drawn.
    bool looking_ = false;
    int nested_ = 0;
    size_t step_ = 0;   // nodes met so far, in drawing order (those inside rich text not counted)
    size_t start_ = 0;  // the first to draw
    std::vector<Canvas::Cover> covers_;
};

// Renders one at a time: the font cache and the picture cache are shared.
std::mutex& renderMutex() {
    // Not recursive: code that runs during a render must not start another one, or it would wait
    // for itself.
    static std::mutex m;
    return m;
}

}  // namespace

// An FNV-1a hash with 32-bit wrap-around picks the colour. Going through unsigned char makes it
// the same for non-ASCII names whether or not char is signed, so a name keeps its colour from run
// to run.
Color3 placeholderColor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // A clear hue with moderate saturation and lightness, so the written name stays readable.
    const float hue = static_cast<float>(h % 360u);
    // Saturation and lightness take other bits of the hash than the lowest ones and range from
    // 0.45 to 0.64.
    const float s = 0.45f + static_cast<float>((h >> 9) % 20u) / 100.f;
    const float l = 0.45f + static_cast<float>((h >> 17) % 20u) / 100.f;
    // The usual way from HSL to RGB: c is the strongest channel, x the second and m is added to
    // all three. Hue 90 with both others at 0.5 gives c = 0.5, x = 0.25 and m = 0.25, so the
    // colour is (128, 191, 64).
    const float c = (1 - std::fabs(2 * l - 1)) * s;
    const float x = c * (1 - std::fabs(std::fmod(hue / 60.f, 2.f) - 1));
    const float m = l - c / 2;
    float r = 0, g = 0, b = 0;
    // Each sixth of the colour circle has its own strongest and second channel; the third stays 0
    // until m is added.
    if (hue < 60) {
        r = c, g = x;
    } else if (hue < 120) {
        r = x, g = c;
    } else if (hue < 180) {
        g = c, b = x;
    } else if (hue < 240) {
        g = x, b = c;
    } else if (hue < 300) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    auto byte = [&](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

// Full-screen backdrops and dims are kept as one colour until something draws on them (see Canvas).
static void paint(Node* node, Canvas& canvas, bool shortcuts) {
    Painter painter(canvas, shortcuts);
    Affine parent;
    unsigned opacity = 255;
    // Goes from the parent outwards and puts each further ancestor's map in front, so the node
    // lands where it stands in the whole scene. Ancestors contribute their transform and opacity
    // here; their visibility and clipping are not consulted.
    for (const Node* p = node->getParent(); p; p = p->getParent()) {
        parent = p->getNodeToParentTransform() * parent;
        opacity = opacity * p->getOpacity() / 255;
    }
    painter.draw(node, parent, opacity);
}

// Draws over what the target already holds, without clearing it. A null node or an empty image
// leaves everything as it is.
void drawNode(Node* node, Image& target, bool shortcuts) {
    if (!node || target.empty())
        return;
    std::lock_guard<std::mutex> lock(renderMutex());
    Canvas canvas(target.data().data(), target.getWidth(), target.getHeight());
    // Must come before the drawing, since squares are kept as a colour only from this call on.
    if (shortcuts)
        canvas.deferWholeFills();
    paint(node, canvas, shortcuts);
    // Squares still kept as a colour reach the image here, while the lock is held.
    canvas.finish();
}

Image renderRunningScene() {
    const Size s = Director::getInstance()->getVisibleSize();
    Image img;
    // A visible size that rounds to 0 still gives an image of one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(s.width)));
    const int h = std::max(1, static_cast<int>(std::lround(s.height)));
    // The clear below keeps every square as a colour and finish paints them all: no byte stays unset.
    if (!img.initUnset(w, h))
        return img;
    std::lock_guard<std::mutex> lock(renderMutex());
    Canvas canvas(img.data().data(), w, h);
    // Has to precede the clear, which then costs a colour per square instead of writing the whole
    // image.
    canvas.deferWholeFills();
    canvas.clear(Rgba{0, 0, 0, 255});
    // Without a running scene the result is a plain black image.
    if (Node* scene = Director::getInstance()->getRunningScene())
        paint(scene, canvas, true);
    // The image has to be complete before it is handed back: a square kept as a colour has no
    // bytes of its own in it yet.
    canvas.finish();
    return img;
}

// False when there is no image, in which case no file is written, and when saving fails.
bool saveScreenshot(const std::string& path) {
    Image img = renderRunningScene();
    return !img.empty() && img.saveToFile(path);
}

}  // namespace render
}  // namespace engine
