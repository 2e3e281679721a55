/*
 * Draws nodes into an in-memory image and saves it to disk. begin() or beginWithClear() opens
 * drawing, visit() renders nodes until end() closes it, and saveToFile() writes whatever the image
 * holds at that time.
 */
#include "engine/ui/RenderTexture.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FileSystem.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* r = create();
    if (!r->image_.initBlank(width, height))
        return nullptr;
    r->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return r;
}

void RenderTexture::begin() {
    drawing_ = true;
}

// Overwrites the whole image, four bytes per pixel, then opens drawing. Channels are limited to
// 0..1 and rounded, so 0.5 becomes 128; begin() alone keeps the earlier picture.
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    auto& px = image_.data();
    auto byte = [](float v) {
        if (std::isnan(v))
            v = 0;
        return static_cast<unsigned char>(std::lround(std::max(0.f, std::min(v, 1.f)) * 255));
    };
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = byte(r);
        px[i + 1] = byte(g);
        px[i + 2] = byte(b);
        px[i + 3] = byte(a);
    }
    begin();
}

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node)
        return;
    auto* w = dynamic_cast<Widget*>(node);
    // A node that is no Widget adds an empty name, which keeps one entry per drawn node.
    drawn_.push_back(w ? w->getPictureName() : std::string());
    render::drawNode(node, image_);
}

void RenderTexture::end() {
    drawing_ = false;
}

// An empty name returns false without calling done. After that check done runs whether or not the
// write succeeded, so only the return value tells success.
bool RenderTexture::saveToFile(const std::string& fileName, Format format, bool,
                               const std::function<void(RenderTexture*, const std::string&)>& done) {
    if (fileName.empty()) {
        log("render texture: bad file name %s", fileName.c_str());
        return false;
    }
    std::string name = fileName;
    const std::string ext = format == Format::JPEG ? ".jpg" : ".png";
    auto lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // For JPEG, "a.JPEG" is kept as it is, while "a.png" becomes "a.png.jpg".
    bool hasExt =
        lower.size() >= 4 &&
        (lower.compare(lower.size() - 4, 4, ext) == 0 ||
         (format == Format::JPEG && lower.size() >= 5 && lower.compare(lower.size() - 5, 5, ".jpeg") == 0));
    if (!hasExt)
        name += ext;
    const std::string path = FileSystem::getInstance()->getWritablePath() + name;
    bool ok = image_.saveToFile(path);
    if (!ok)
        log("render texture: cannot save %s", path.c_str());
    if (done)
        done(this, path);
    return ok;
}

}  // namespace engine
