#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace render {

namespace {

inline unsigned mul255(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Pixels as little-endian words: r in the low byte, alpha in the high one.
constexpr uint32_t kLanes = 0x00ff00ffu;

inline uint32_t load(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(unsigned char* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}
inline uint32_t pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    return r | g << 8 | b << 16 | a << 24;
}
// mul255 of two bytes at once: the bytes sit in the low halves of the two 16-bit lanes.
inline uint32_t mulLanes(uint32_t x, unsigned k) {
    const uint32_t t = x * k + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}
// d * (255 - a) / 255 for all four bytes, rounded like mul255.
inline uint32_t fade(uint32_t d, unsigned ia) {
    return mulLanes(d & kLanes, ia) | mulLanes((d >> 8) & kLanes, ia) << 8;
}

// Source over destination: colour s (straight alpha a, in its high byte) onto d.
inline void blendWord(unsigned char* d, uint32_t s) {
    const unsigned a = s >> 24;
    if (a == 0)
        return;
    if (a == 255) {
        store(d, s);
        return;
    }
    const uint32_t src = mulLanes(s & kLanes, a) | (mulLanes((s >> 8) & 0xffu, a) << 8) | (a << 24);
    store(d, src + fade(load(d), 255 - a));
}

inline void blend(unsigned char* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    blendWord(d, pack(r, g, b, a));
}

// n pixels of one colour, two at a time.
inline void fillSpan(unsigned char* d, int n, uint32_t word) {
    if (n <= 0)
        return;
    const uint64_t two = uint64_t(word) | uint64_t(word) << 32;
    int i = 0;
    for (; i + 2 <= n; i += 2) std::memcpy(d + size_t(i) * 4, &two, 8);
    if (i < n)
        store(d + size_t(i) * 4, word);
}

// n pixels under one see-through colour: share is its premultiplied word, ia 255 minus its alpha.
inline void blendSpan(unsigned char* d, int n, uint32_t share, unsigned ia) {
    for (int x = 0; x < n; ++x, d += 4) store(d, share + fade(load(d), ia));
}

// The same over pixels that mostly lie in runs of one colour (squares painted from a kept colour, a
// backdrop under text): each run's blend is worked out once, then stored along it.
inline void blendRuns(unsigned char* d, int n, uint32_t share, unsigned ia) {
    if (n <= 0)
        return;
    uint32_t in = load(d), out = share + fade(in, ia);
    int x = 0;
    // Two pixels at a time while both are the run's colour.
    for (; x + 2 <= n; x += 2, d += 8) {
        uint64_t two;
        std::memcpy(&two, d, 8);
        const uint64_t same = uint64_t(in) | uint64_t(in) << 32;
        if (two == same) {
            const uint64_t blended = uint64_t(out) | uint64_t(out) << 32;
            std::memcpy(d, &blended, 8);
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            const uint32_t v = load(d + 4 * k);
            if (v != in) {
                in = v;
                out = share + fade(v, ia);
            }
            store(d + 4 * k, out);
        }
    }
    if (x < n) {
        const uint32_t v = load(d);
        store(d, v == in ? out : share + fade(v, ia));
    }
}

int floorClamp(float v, int lo, int hi) {
    if (!(v > static_cast<float>(lo)))
        return lo;
    if (!(v < static_cast<float>(hi)))
        return hi;
    return static_cast<int>(std::floor(v));
}

// Columns [x0, x1) within area of an upright scan (inv.b == inv.c == 0): the pixel centres x + 0.5
// whose u falls in [u0, u1).
inline bool uprightColumns(const Affine& inv, float u0, float u1, const PixelRect& area, int& x0, int& x1) {
    const float lo = (u0 - inv.tx) / inv.a - 0.5f, hi = (u1 - inv.tx) / inv.a - 0.5f;
    // Clamped as floats first: a far-off node must not overflow the conversion.
    x0 = inv.a > 0 ? floorClamp(std::ceil(lo), area.x0, area.x1)
                   : floorClamp(std::floor(hi) + 1, area.x0, area.x1);
    x1 = inv.a > 0 ? floorClamp(std::ceil(hi), area.x0, area.x1)
                   : floorClamp(std::floor(lo) + 1, area.x0, area.x1);
    return x0 < x1;
}

inline bool rowInside(const Affine& inv, int y, float v0, float v1) {
    const float v = inv.d * (static_cast<float>(y) + 0.5f) + inv.ty;
    return v >= v0 && v < v1;
}

bool inside(const PixelRect& a, const PixelRect& b) {
    return !b.empty() && a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1;
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Canvas::Canvas(unsigned char* pixels, int width, int height)
    : px_(pixels), width_(width), height_(height), clip_{0, 0, width, height} {}

Canvas::~Canvas() {
    finish();
}

void Canvas::deferWholeFills() {
    if (defer_ || width_ <= 0 || height_ <= 0)
        return;
    defer_ = true;
    squaresX_ = (width_ + kCellW - 1) / kCellW;
    squaresY_ = (height_ + kCellH - 1) / kCellH;
    const size_t n = static_cast<size_t>(squaresX_) * static_cast<size_t>(squaresY_);
    painted_.assign(n, 1);
    colours_.assign(n, 0);
}

void Canvas::finish() {
    prepare(full());
}

PixelRect Canvas::square(int tx, int ty) const {
    return {tx * kCellW, ty * kCellH, std::min(width_, (tx + 1) * kCellW),
            std::min(height_, (ty + 1) * kCellH)};
}

void Canvas::paintKept(int tx0, int tx1, int ty) {
    const uint32_t* colours = colours_.data() + static_cast<size_t>(ty) * static_cast<size_t>(squaresX_);
    const PixelRect first = square(tx0, ty);
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    const size_t x0 = static_cast<size_t>(first.x0) * 4;
    unsigned char* line = px_ + static_cast<size_t>(first.y0) * rowBytes;
    // Neighbours of one colour as one span; the square's other rows are copies of its first.
    for (int tx = tx0; tx < tx1;) {
        int end = tx + 1;
        while (end < tx1 && colours[end] == colours[tx]) ++end;
        const int from = tx * kCellW;
        fillSpan(line + static_cast<size_t>(from) * 4, std::min(width_, end * kCellW) - from, colours[tx]);
        tx = end;
    }
    const size_t bytes = static_cast<size_t>(std::min(width_, tx1 * kCellW)) * 4 - x0;
    for (int y = first.y0 + 1; y < first.y1; ++y)
        std::memcpy(px_ + static_cast<size_t>(y) * rowBytes + x0, line + x0, bytes);
}

void Canvas::prepare(const PixelRect& area) {
    if (kept_ == 0)
        return;
    const PixelRect r = area.intersect(full());
    if (r.empty())
        return;
    const int tx0 = r.x0 / kCellW, tx1 = (r.x1 - 1) / kCellW + 1;
    const int ty0 = r.y0 / kCellH, ty1 = (r.y1 - 1) / kCellH + 1;
    for (int ty = ty0; ty < ty1; ++ty) {
        uint8_t* row = painted_.data() + static_cast<size_t>(ty) * static_cast<size_t>(squaresX_);
        int run = -1;  // first square of the run to paint
        for (int tx = tx0; tx <= tx1; ++tx) {
            bool paint = false;
            if (tx < tx1 && !row[tx]) {
                // A square that a later cover fills needs no paint: what is drawn there now is lost.
                row[tx] = 1;
                --kept_;
                paint = !hiddenLater(square(tx, ty));
            }
            if (paint && run < 0)
                run = tx;
            if (!paint && run >= 0) {
                paintKept(run, tx, ty);
                run = -1;
            }
        }
    }
}

void Canvas::fillSquares(Rgba color, const PixelRect& exact) {
    // Squares wholly inside the fill that are kept as a colour (or become one, under an opaque fill)
    // take the fill once; the others are painted and drawn on in runs.
    const unsigned ia = 255u - color.a;
    const uint32_t share = color.a == 255 ? pack(color.r, color.g, color.b, 255)
                                          : pack(mul255(color.r, color.a), mul255(color.g, color.a),
                                                 mul255(color.b, color.a), color.a);
    const int tx0 = exact.x0 / kCellW, tx1 = (exact.x1 - 1) / kCellW + 1;
    const int ty0 = exact.y0 / kCellH, ty1 = (exact.y1 - 1) / kCellH + 1;
    // The squares wholly inside: [wx0, wx1) x [wy0, wy1) (the last ones may be cut by the canvas edge).
    const int wx0 = (exact.x0 + kCellW - 1) / kCellW, wy0 = (exact.y0 + kCellH - 1) / kCellH;
    const int wx1 = exact.x1 == width_ ? squaresX_ : exact.x1 / kCellW;
    const int wy1 = exact.y1 == height_ ? squaresY_ : exact.y1 / kCellH;
    for (int ty = ty0; ty < ty1; ++ty) {
        const size_t at = static_cast<size_t>(ty) * static_cast<size_t>(squaresX_);
        uint8_t* painted = painted_.data() + at;
        uint32_t* colours = colours_.data() + at;
        const bool wholeRow = ty >= wy0 && ty < wy1;
        int run = -1;  // first square of the run to draw on
        for (int tx = tx0; tx <= tx1; ++tx) {
            bool draw = false;
            if (tx < tx1) {
                const bool whole = wholeRow && tx >= wx0 && tx < wx1;
                if (whole && color.a == 255) {
                    kept_ += painted[tx];
                    painted[tx] = 0;
                    colours[tx] = share;
                } else if (whole && !painted[tx]) {
                    colours[tx] = share + fade(colours[tx], ia);
                } else {
                    if (!painted[tx])
                        prepare(square(tx, ty));
                    draw = true;
                }
            }
            if (draw && run < 0)
                run = tx;
            if (!draw && run >= 0) {
                fillOutside(
                    color,
                    PixelRect{run * kCellW, ty * kCellH, tx * kCellW, (ty + 1) * kCellH}.intersect(exact),
                    later_);
                run = -1;
            }
        }
    }
}

bool Canvas::uprightPixels(const Affine& m, const Rect& src, PixelRect& out) const {
    out = PixelRect();
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f) || !(src.size.width > 0) || !(src.size.height > 0))
        return true;
    const PixelRect area = bounds(m, src).intersect(clip_);
    if (area.empty())
        return true;
    const Affine inv = m.inverse();
    if (!(inv.b == 0 && inv.c == 0))
        return false;
    int x0, x1;
    if (!uprightColumns(inv, src.getMinX(), src.getMaxX(), area, x0, x1))
        return true;
    const float v0 = src.getMinY(), v1 = src.getMaxY();
    // v moves one way with y, so the rows inside are one run.
    int y0 = area.y0;
    while (y0 < area.y1 && !rowInside(inv, y0, v0, v1)) ++y0;
    int y1 = y0;
    while (y1 < area.y1 && rowInside(inv, y1, v0, v1)) ++y1;
    out = {x0, y0, x1, y1};
    return true;
}

void Canvas::coverLater(std::vector<Cover> covers) {
    covers_ = std::move(covers);
    later_ = 0;
}

void Canvas::atStep(size_t step) {
    while (later_ < covers_.size() && covers_[later_].step <= step) ++later_;
}

bool Canvas::hiddenLater(const PixelRect& r) const {
    for (size_t k = later_; k < covers_.size(); ++k)
        if (inside(r, covers_[k].pixels))
            return true;
    return false;
}

void Canvas::fillOutside(Rgba color, const PixelRect& part, size_t k) {
    for (; k < covers_.size(); ++k) {
        const PixelRect in = part.intersect(covers_[k].pixels);
        if (in.empty())
            continue;
        const PixelRect pieces[4] = {{part.x0, part.y0, part.x1, in.y0},
                                     {part.x0, in.y1, part.x1, part.y1},
                                     {part.x0, in.y0, in.x0, in.y1},
                                     {in.x1, in.y0, part.x1, in.y1}};
        for (const PixelRect& p : pieces)
            if (!p.empty())
                fillOutside(color, p, k + 1);
        return;
    }
    // An upright fill covers its pixel rectangle whole: the part is drawn as spans.
    const unsigned ia = 255u - color.a;
    const uint32_t share = color.a == 255 ? pack(color.r, color.g, color.b, 255)
                                          : pack(mul255(color.r, color.a), mul255(color.g, color.a),
                                                 mul255(color.b, color.a), color.a);
    for (int y = part.y0; y < part.y1; ++y) {
        unsigned char* d =
            px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(part.x0)) * 4;
        if (color.a == 255)
            fillSpan(d, part.x1 - part.x0, share);
        else
            blendRuns(d, part.x1 - part.x0, share, ia);
    }
}

void Canvas::clear(Rgba c) {
    if (width_ <= 0 || height_ <= 0)
        return;
    if (defer_) {
        std::fill(painted_.begin(), painted_.end(), uint8_t(0));
        std::fill(colours_.begin(), colours_.end(), pack(c.r, c.g, c.b, c.a));
        kept_ = painted_.size();
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (size_t i = 0; i < rowBytes; i += 4) {
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
        px_[i + 3] = c.a;
    }
    for (int y = 1; y < height_; ++y) std::memcpy(px_ + static_cast<size_t>(y) * rowBytes, px_, rowBytes);
}

PixelRect Canvas::bounds(const Affine& m, const Rect& r) const {
    const Rect b = m.applyToRect(r);
    PixelRect p;
    p.x0 = floorClamp(b.getMinX(), -1, width_ + 1);
    p.y0 = floorClamp(b.getMinY(), -1, height_ + 1);
    p.x1 = floorClamp(std::ceil(b.getMaxX()), -1, width_ + 1);
    p.y1 = floorClamp(std::ceil(b.getMaxY()), -1, height_ + 1);
    return p;
}

// Visits the pixels whose centres map back (through the inverse of m) into src. Upright maps (no
// rotation or skew) go by rows: row(pixels of column x0, x0, x1, u at x0's centre, u step, texel row),
// each row a span of whole columns; other maps go pixel by pixel: pixel(pixel, texel u, texel v).
template <class Row, class Pixel>
void Canvas::scan(const Affine& m, const Rect& src, Row row, Pixel pixel, const PixelRect* known) {
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f) || !(src.size.width > 0) || !(src.size.height > 0))
        return;
    const PixelRect area = known ? *known : bounds(m, src).intersect(clip_);
    if (area.empty())
        return;
    const Affine inv = m.inverse();
    const float u0 = src.getMinX(), v0 = src.getMinY(), u1 = src.getMaxX(), v1 = src.getMaxY();
    // Texel indices stay inside src even where float rounding lands on its far edge.
    const int iu0 = static_cast<int>(u0), iv0 = static_cast<int>(v0);
    const int iu1 = std::max(iu0, static_cast<int>(std::ceil(u1)) - 1);
    const int iv1 = std::max(iv0, static_cast<int>(std::ceil(v1)) - 1);
    if (inv.b == 0 && inv.c == 0) {
        int x0, x1;
        if (!uprightColumns(inv, u0, u1, area, x0, x1))
            return;
        const float uStart = inv.a * (static_cast<float>(x0) + 0.5f) + inv.tx;
        for (int y = area.y0; y < area.y1; ++y) {
            const float v = inv.d * (static_cast<float>(y) + 0.5f) + inv.ty;
            if (!(v >= v0 && v < v1))
                continue;
            const int iv = std::min(std::max(static_cast<int>(v), iv0), iv1);
            unsigned char* line = px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_)) * 4;
            row(line + static_cast<size_t>(x0) * 4, x0, x1, uStart, inv.a, iv);
        }
        return;
    }
    for (int y = area.y0; y < area.y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float u = inv.a * (static_cast<float>(area.x0) + 0.5f) + inv.c * cy + inv.tx;
        float v = inv.b * (static_cast<float>(area.x0) + 0.5f) + inv.d * cy + inv.ty;
        unsigned char* line = px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_)) * 4;
        for (int x = area.x0; x < area.x1; ++x, u += inv.a, v += inv.b) {
            if (u >= u0 && u < u1 && v >= v0 && v < v1)
                pixel(line + static_cast<size_t>(x) * 4, std::min(static_cast<int>(u), iu1),
                      std::min(static_cast<int>(v), iv1));
        }
    }
}

// A row of an upright scan through texel columns: shade(pixel, texel column) for each pixel, the
// column clamped into [iu0, iu1]. A step of exactly one texel per pixel (a plain translation) takes
// consecutive texels without working out each column.
template <class Shade>
inline void texelRow(unsigned char* d, int x0, int x1, float u, float du, int iu0, int iu1, Shade shade) {
    const int n = x1 - x0;
    if (du == 1.f) {
        int iu = std::min(std::max(static_cast<int>(u), iu0), iu1);
        for (int i = 0; i < n; ++i, d += 4) {
            shade(d, iu);
            if (iu < iu1)
                ++iu;
        }
        return;
    }
    for (int i = 0; i < n; ++i, d += 4, u += du) shade(d, std::min(std::max(static_cast<int>(u), iu0), iu1));
}

void Canvas::drawPicture(const unsigned char* texels, int texW, int texH, const Rect& src, const Affine& m,
                         Rgba tint) {
    if (!texels || texW <= 0 || texH <= 0 || tint.a == 0)
        return;
    // The source never reaches outside the picture.
    const float x0 = std::max(0.f, src.getMinX()), y0 = std::max(0.f, src.getMinY());
    const float x1 = std::min(static_cast<float>(texW), src.getMaxX());
    const float y1 = std::min(static_cast<float>(texH), src.getMaxY());
    if (!(x1 > x0) || !(y1 > y0))
        return;
    const Rect clipped(x0, y0, x1 - x0, y1 - y0);
    const PixelRect area = bounds(m, clipped).intersect(clip_);
    if (hiddenLater(area))
        return;
    prepare(area);
    const int iu0 = static_cast<int>(x0);
    const int iu1 = std::max(iu0, static_cast<int>(std::ceil(x1)) - 1);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const size_t stride = static_cast<size_t>(texW) * 4;
    // A magnified picture gives several pixel rows from one texel row: where that row's texels are
    // opaque (and the tint is), its pixels do not depend on what lay under them, so the pixel row drawn
    // first is copied to the next ones.
    const unsigned char* sameRow = nullptr;
    int sameV = -1;
    auto opaqueSpan = [&](int v, int a, int b, float u, float du) {
        if (tint.a != 255)
            return false;
        const int first = std::min(std::max(static_cast<int>(u), iu0), iu1);
        const int last =
            std::min(std::max(static_cast<int>(u + du * static_cast<float>(b - a - 1)), iu0), iu1);
        const unsigned char* line = texels + static_cast<size_t>(v) * stride;
        for (int i = std::min(first, last); i <= std::max(first, last); ++i)
            if (line[static_cast<size_t>(i) * 4 + 3] != 255)
                return false;
        return true;
    };
    auto rowOf = [&](auto shade) {
        return [&, shade](unsigned char* d, int a, int b, float u, float du, int v) {
            if (v == sameV && sameRow) {
                std::memcpy(d, sameRow, static_cast<size_t>(b - a) * 4);
                sameRow = d;
                return;
            }
            const unsigned char* line = texels + static_cast<size_t>(v) * stride;
            texelRow(
                d, a, b, u, du, iu0, iu1, [&](unsigned char* p, int iu) __attribute__((always_inline)) {
                    shade(p, line + static_cast<size_t>(iu) * 4);
                });
            sameV = v;
            sameRow = opaqueSpan(v, a, b, u, du) ? d : nullptr;
        };
    };
    if (plain) {
        auto shade = [](unsigned char* d, const unsigned char* s) __attribute__((always_inline)) {
            blendWord(d, load(s));
        };
        scan(
            m, clipped, rowOf(shade),
            [&](unsigned char* d, int u, int v) {
                shade(d, texels + static_cast<size_t>(v) * stride + static_cast<size_t>(u) * 4);
            },
            &area);
        return;
    }
    auto shade = [tint](unsigned char* d, const unsigned char* s) __attribute__((always_inline)) {
        blend(d, mul255(s[0], tint.r), mul255(s[1], tint.g), mul255(s[2], tint.b), mul255(s[3], tint.a));
    };
    scan(
        m, clipped, rowOf(shade),
        [&](unsigned char* d, int u, int v) {
            shade(d, texels + static_cast<size_t>(v) * stride + static_cast<size_t>(u) * 4);
        },
        &area);
}

void Canvas::drawPictureSwept(const unsigned char* texels, int texW, int texH, const Rect& src,
                              const Affine& m, Rgba tint, float share, bool reverse) {
    if (!texels || texW <= 0 || texH <= 0 || tint.a == 0 || !(share > 0))
        return;
    if (share >= 1) {
        drawPicture(texels, texW, texH, src, m, tint);
        return;
    }
    const float x0 = std::max(0.f, src.getMinX()), y0 = std::max(0.f, src.getMinY());
    const float x1 = std::min(static_cast<float>(texW), src.getMaxX());
    const float y1 = std::min(static_cast<float>(texH), src.getMaxY());
    if (!(x1 > x0) || !(y1 > y0))
        return;
    const PixelRect area = bounds(m, Rect(x0, y0, x1 - x0, y1 - y0)).intersect(clip_);
    if (hiddenLater(area))
        return;
    prepare(area);
    const int iu0 = static_cast<int>(x0);
    const int iu1 = std::max(iu0, static_cast<int>(std::ceil(x1)) - 1);
    const float cu = (x0 + x1) / 2, cv = (y0 + y1) / 2;
    constexpr float kTurn = 6.28318531f;
    const float limit = share * kTurn;
    const size_t stride = static_cast<size_t>(texW) * 4;
    auto shade = [&](unsigned char* d, int u, int v) {
        const float du = static_cast<float>(u) + 0.5f - cu, dv = static_cast<float>(v) + 0.5f - cv;
        float angle = std::atan2(du, -dv);  // texel rows run downwards
        if (angle < 0)
            angle += kTurn;
        if (reverse)
            angle = kTurn - angle;
        if (angle > limit)
            return;
        const unsigned char* s = texels + static_cast<size_t>(v) * stride + static_cast<size_t>(u) * 4;
        blend(d, mul255(s[0], tint.r), mul255(s[1], tint.g), mul255(s[2], tint.b), mul255(s[3], tint.a));
    };
    scan(
        m, Rect(x0, y0, x1 - x0, y1 - y0),
        [&](unsigned char* d, int a, int b, float u, float du, int v) {
            texelRow(d, a, b, u, du, iu0, iu1, [&](unsigned char* p, int iu) { shade(p, iu, v); });
        },
        shade, &area);
}

void Canvas::drawMask(const uint8_t* coverage, int maskW, int maskH, const Affine& m, Rgba color) {
    if (!coverage || maskW <= 0 || maskH <= 0 || color.a == 0)
        return;
    const Rect all(0, 0, static_cast<float>(maskW), static_cast<float>(maskH));
    const PixelRect area = bounds(m, all).intersect(clip_);
    if (hiddenLater(area))
        return;
    prepare(area);
    const size_t stride = static_cast<size_t>(maskW);
    // Text comes in few colours: each coverage's premultiplied word is worked out once per colour.
    const uint32_t key = pack(color.r, color.g, color.b, color.a);
    if (!maskReady_ || key != maskColour_) {
        for (unsigned c = 0; c < 256; ++c) {
            const unsigned a = mul255(c, color.a);
            maskShare_[c] = a == 0 ? 0
                                   : mulLanes(key & 0x00ffffffu & kLanes, a) |
                                         (mulLanes((key >> 8) & 0xffu, a) << 8) | (a << 24);
        }
        maskColour_ = key;
        maskReady_ = true;
    }
    const uint32_t* shares = maskShare_;
    auto shade = [shares](unsigned char* d, const uint8_t c) __attribute__((always_inline)) {
        const uint32_t s = shares[c];
        const unsigned a = s >> 24;
        if (a == 0)
            return;
        store(d, a == 255 ? s : s + fade(load(d), 255 - a));
    };
    scan(
        m, all,
        [&](unsigned char* d, int a, int b, float u, float du, int v) {
            const uint8_t* line = coverage + static_cast<size_t>(v) * stride;
            texelRow(
                d, a, b, u, du, 0, maskW - 1, [&](unsigned char* p, int iu) __attribute__((always_inline)) {
                    shade(p, line[iu]);
                });
        },
        [&](unsigned char* d, int u, int v) {
            shade(d, coverage[static_cast<size_t>(v) * stride + size_t(u)]);
        },
        &area);
}

void Canvas::fillRect(const Affine& m, float w, float h, Rgba color) {
    if (color.a == 0)
        return;
    if (defer_) {
        const PixelRect area = bounds(m, Rect(0, 0, w, h)).intersect(clip_);
        if (hiddenLater(area))
            return;
        PixelRect exact;
        if (uprightPixels(m, Rect(0, 0, w, h), exact)) {
            if (!exact.empty())
                fillSquares(color, exact);
            return;
        }
        prepare(area);
    }
    fillNow(m, w, h, color);
}

void Canvas::fillNow(const Affine& m, float w, float h, Rgba color) {
    if (color.a == 255) {
        const uint32_t word = pack(color.r, color.g, color.b, 255);
        scan(
            m, Rect(0, 0, w, h),
            [word](unsigned char* d, int a, int b, float, float, int) { fillSpan(d, b - a, word); },
            [word](unsigned char* d, int, int) { store(d, word); });
        return;
    }
    // One colour: its share is worked out once.
    const unsigned ia = 255u - color.a;
    const uint32_t share =
        pack(mul255(color.r, color.a), mul255(color.g, color.a), mul255(color.b, color.a), color.a);
    scan(
        m, Rect(0, 0, w, h),
        [share, ia](unsigned char* d, int a, int b, float, float, int) { blendSpan(d, b - a, share, ia); },
        [share, ia](unsigned char* d, int, int) { store(d, share + fade(load(d), ia)); });
}

}  // namespace render
}  // namespace engine
