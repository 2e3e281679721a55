#pragma once
// An RGBA pixel target (top row first) with a clip rectangle, and the primitives of the renderer:
// pictures, coverage masks (glyphs) and solid rectangles, each through an affine map to the pixels.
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
    int width() const { return width_; }
    int height() const { return height_; }

    void clear(Rgba c);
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

private:
    template <class Row, class Pixel>
    void scan(const Affine& m, const Rect& src, Row row, Pixel pixel);

    unsigned char* px_;
    int width_, height_;
    PixelRect clip_;
};

}  // namespace render
}  // namespace engine
