#pragma once
// An RGBA pixel target (top row first) with a clip rectangle, and the primitives of the renderer:
// pictures, coverage masks (glyphs) and solid rectangles, each through an affine map to the pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
namespace render {

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct PixelRect {  // half-open: x0 <= x < x1
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const;
};

class Canvas {
public:
    // Draws into the caller's buffer of width x height x 4 bytes.
    Canvas(unsigned char* pixels, int width, int height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();  // finishes
    int width() const { return width_; }
    int height() const { return height_; }

    void clear(Rgba c);
    // From here on a square of the canvas (8 x 8 pixels) that an upright fill or a clear covers whole
    // is kept as one colour, not painted: a later fill over it changes the colour, anything else
    // paints the square first, finish() paints the rest. Full-screen backdrops and dims then cost a
    // colour per square where nothing else was drawn.
    void deferWholeFills();
    // Paints what is still kept as a colour; the pixels are complete afterwards.
    void finish();

    // Opaque rectangles that a later step of the drawing is known to fill (steps as the caller counts
    // them, growing). Pixels there may be left unfinished by earlier steps: what draws wholly inside
    // one is skipped, upright fills leave it out.
    struct Cover {
        PixelRect pixels;
        size_t step = 0;
    };
    void coverLater(std::vector<Cover> covers);
    void atStep(size_t step);
    const PixelRect& clip() const { return clip_; }
    void setClip(const PixelRect& r) { clip_ = r.intersect(full()); }
    PixelRect full() const { return {0, 0, width_, height_}; }
    // Pixel bounds of a rectangle under a map (to the pixels).
    PixelRect bounds(const Affine& m, const Rect& r) const;

    // The source texels [sx, sx+sw) x [sy, sy+sh) of an RGBA picture (top row first), each texel
    // (u, v) placed at m(u, v) in pixels; tinted (multiplied) by the colour.
    void drawPicture(const unsigned char* texels, int texW, int texH, const Rect& src, const Affine& m,
                     Rgba tint);
    // Only the texels within the share (0..1) of a full turn clockwise from the top of src's centre
    // (counter-clockwise when reversed): radial progress.
    void drawPictureSwept(const unsigned char* texels, int texW, int texH, const Rect& src, const Affine& m,
                          Rgba tint, float share, bool reverse);
    // A coverage mask (one byte per texel, top row first) filled with the colour.
    void drawMask(const uint8_t* coverage, int maskW, int maskH, const Affine& m, Rgba color);
    // The rectangle [0, w) x [0, h) placed by m.
    void fillRect(const Affine& m, float w, float h, Rgba color);
    // Upright maps: the pixels fillRect(m, w, h, ...) covers, as one rectangle; false for other maps.
    bool fillPixels(const Affine& m, float w, float h, PixelRect& out) const {
        return uprightPixels(m, Rect(0, 0, w, h), out);
    }

private:
    // Upright maps: the pixels scan() visits for src, as one rectangle; false for other maps.
    bool uprightPixels(const Affine& m, const Rect& src, PixelRect& out) const;
    // Before drawing on r: its squares still kept as a colour are painted (those a later cover
    // hides are only marked).
    void prepare(const PixelRect& r);
    void paintKept(int tx0, int tx1, int ty);
    PixelRect square(int tx, int ty) const;
    // An upright fill over its pixels (exact): squares kept as a colour take it as a colour.
    void fillSquares(Rgba color, const PixelRect& exact);
    void fillNow(const Affine& m, float w, float h, Rgba color);
    // An upright fill over the part of its pixels outside the later covers from the k-th on.
    void fillOutside(Rgba color, const PixelRect& part, size_t k);
    bool hiddenLater(const PixelRect& r) const;
    // known: bounds(m, src) within the clip, when the caller has it.
    template <class Row, class Pixel>
    void scan(const Affine& m, const Rect& src, Row row, Pixel pixel, const PixelRect* known = nullptr);

    unsigned char* px_;
    int width_, height_;
    PixelRect clip_;
    // Squares of kCellW x kCellH pixels: where painted_ is off, the square is colours_ and its
    // pixels are not yet written.
    static constexpr int kCellW = 8, kCellH = 8;
    bool defer_ = false;
    size_t kept_ = 0;  // squares not painted
    int squaresX_ = 0, squaresY_ = 0;
    std::vector<uint8_t> painted_;
    std::vector<uint32_t> colours_;
    std::vector<Cover> covers_;
    size_t later_ = 0;  // the first cover of a step after the current one
    // Glyph colour of the last mask: its premultiplied word for each coverage (0 where nothing shows).
    uint32_t maskColour_ = 0;
    bool maskReady_ = false;
    uint32_t maskShare_[256];
};

}  // namespace render
}  // namespace engine
