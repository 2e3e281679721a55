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

int floorClamp(float v, int lo, int hi) {
    if (!(v > static_cast<float>(lo)))
        return lo;
    if (!(v < static_cast<float>(hi)))
        return hi;
    return static_cast<int>(std::floor(v));
}

inline void blend(unsigned char* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0)
        return;
    if (a == 255) {
        d[0] = static_cast<unsigned char>(r);
        d[1] = static_cast<unsigned char>(g);
        d[2] = static_cast<unsigned char>(b);
        d[3] = 255;
        return;
    }
    const unsigned ia = 255 - a;
    d[0] = static_cast<unsigned char>(mul255(r, a) + mul255(d[0], ia));
    d[1] = static_cast<unsigned char>(mul255(g, a) + mul255(d[1], ia));
    d[2] = static_cast<unsigned char>(mul255(b, a) + mul255(d[2], ia));
    d[3] = static_cast<unsigned char>(a + mul255(d[3], ia));
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Canvas::Canvas(unsigned char* pixels, int width, int height)
    : px_(pixels), width_(width), height_(height), clip_{0, 0, width, height} {}

void Canvas::clear(Rgba c) {
    if (width_ <= 0 || height_ <= 0)
        return;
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

// Visits every pixel whose centre maps back (through the inverse of m) into src, with the source
// texel it lands on. Upright maps (no rotation or skew) take whole row spans.
template <class Shade>
void Canvas::scan(const Affine& m, const Rect& src, Shade shade) {
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f) || !(src.size.width > 0) || !(src.size.height > 0))
        return;
    const PixelRect area = bounds(m, src).intersect(clip_);
    if (area.empty())
        return;
    const Affine inv = m.inverse();
    const float u0 = src.getMinX(), v0 = src.getMinY(), u1 = src.getMaxX(), v1 = src.getMaxY();
    // Texel indices stay inside src even where float rounding lands on its far edge.
    const int iu0 = static_cast<int>(u0), iv0 = static_cast<int>(v0);
    const int iu1 = std::max(iu0, static_cast<int>(std::ceil(u1)) - 1);
    const int iv1 = std::max(iv0, static_cast<int>(std::ceil(v1)) - 1);
    if (inv.b == 0 && inv.c == 0) {
        // Pixel centres x + 0.5 whose u falls in [u0, u1).
        const float lo = (u0 - inv.tx) / inv.a - 0.5f, hi = (u1 - inv.tx) / inv.a - 0.5f;
        // Clamped as floats first: a far-off node must not overflow the conversion.
        const int x0 = inv.a > 0 ? floorClamp(std::ceil(lo), area.x0, area.x1)
                                 : floorClamp(std::floor(hi) + 1, area.x0, area.x1);
        const int x1 = inv.a > 0 ? floorClamp(std::ceil(hi), area.x0, area.x1)
                                 : floorClamp(std::floor(lo) + 1, area.x0, area.x1);
        if (x0 >= x1)
            return;
        for (int y = area.y0; y < area.y1; ++y) {
            const float v = inv.d * (static_cast<float>(y) + 0.5f) + inv.ty;
            if (!(v >= v0 && v < v1))
                continue;
            const int iv = std::min(std::max(static_cast<int>(v), iv0), iv1);
            unsigned char* row = px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_)) * 4;
            float u = inv.a * (static_cast<float>(x0) + 0.5f) + inv.tx;
            for (int x = x0; x < x1; ++x, u += inv.a)
                shade(row + static_cast<size_t>(x) * 4, std::min(std::max(static_cast<int>(u), iu0), iu1),
                      iv);
        }
        return;
    }
    for (int y = area.y0; y < area.y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float u = inv.a * (static_cast<float>(area.x0) + 0.5f) + inv.c * cy + inv.tx;
        float v = inv.b * (static_cast<float>(area.x0) + 0.5f) + inv.d * cy + inv.ty;
        unsigned char* row = px_ + (static_cast<size_t>(y) * static_cast<size_t>(width_)) * 4;
        for (int x = area.x0; x < area.x1; ++x, u += inv.a, v += inv.b) {
            if (u >= u0 && u < u1 && v >= v0 && v < v1)
                shade(row + static_cast<size_t>(x) * 4, std::min(static_cast<int>(u), iu1),
                      std::min(static_cast<int>(v), iv1));
        }
    }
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
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const size_t stride = static_cast<size_t>(texW) * 4;
    if (plain) {
        scan(
            m, clipped, [&](unsigned char* d, int u, int v) __attribute__((always_inline)) {
                const unsigned char* s =
                    texels + static_cast<size_t>(v) * stride + static_cast<size_t>(u) * 4;
                blend(d, s[0], s[1], s[2], s[3]);
            });
        return;
    }
    scan(
        m, clipped, [&](unsigned char* d, int u, int v) __attribute__((always_inline)) {
            const unsigned char* s = texels + static_cast<size_t>(v) * stride + static_cast<size_t>(u) * 4;
            blend(d, mul255(s[0], tint.r), mul255(s[1], tint.g), mul255(s[2], tint.b), mul255(s[3], tint.a));
        });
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
    const float cu = (x0 + x1) / 2, cv = (y0 + y1) / 2;
    constexpr float kTurn = 6.28318531f;
    const float limit = share * kTurn;
    const size_t stride = static_cast<size_t>(texW) * 4;
    scan(m, Rect(x0, y0, x1 - x0, y1 - y0), [&](unsigned char* d, int u, int v) {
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
    });
}

void Canvas::drawMask(const uint8_t* coverage, int maskW, int maskH, const Affine& m, Rgba color) {
    if (!coverage || maskW <= 0 || maskH <= 0 || color.a == 0)
        return;
    const size_t stride = static_cast<size_t>(maskW);
    scan(m, Rect(0, 0, static_cast<float>(maskW), static_cast<float>(maskH)),
         [&](unsigned char* d, int u, int v) {
             const unsigned c = coverage[static_cast<size_t>(v) * stride + static_cast<size_t>(u)];
             if (c)
                 blend(d, color.r, color.g, color.b, mul255(c, color.a));
         });
}

void Canvas::fillRect(const Affine& m, float w, float h, Rgba color) {
    if (color.a == 0)
        return;
    if (color.a == 255) {
        scan(m, Rect(0, 0, w, h), [&](unsigned char* d, int, int) {
            d[0] = color.r;
            d[1] = color.g;
            d[2] = color.b;
            d[3] = 255;
        });
        return;
    }
    // One colour: its share is worked out once.
    const unsigned ia = 255u - color.a;
    const unsigned r = mul255(color.r, color.a), g = mul255(color.g, color.a), b = mul255(color.b, color.a);
    scan(m, Rect(0, 0, w, h), [&](unsigned char* d, int, int) {
        d[0] = static_cast<unsigned char>(r + mul255(d[0], ia));
        d[1] = static_cast<unsigned char>(g + mul255(d[1], ia));
        d[2] = static_cast<unsigned char>(b + mul255(d[2], ia));
        d[3] = static_cast<unsigned char>(color.a + mul255(d[3], ia));
    });
}

}  // namespace render
}  // namespace engine
