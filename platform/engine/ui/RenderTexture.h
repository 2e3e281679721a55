#pragma once
// Off-screen target: nodes visited between begin() and end() are drawn by the software renderer
// (world (0, 0) at the bottom-left pixel); saving writes the picture.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace engine {

class RenderTexture : public Widget {
public:
    enum class Format { JPEG, PNG };
    ENGINE_CREATE(RenderTexture)
    // Null for a size outside 1..8192.
    static RenderTexture* create(int width, int height);
    const char* getTypeName() const override { return "RenderTexture"; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws the node (with its ancestors' transforms) between begin() and end(); records its picture.
    void visit(Node* node);
    void end();
    bool isDrawing() const { return drawing_; }
    const std::vector<std::string>& getDrawnPictures() const { return drawn_; }

    // Writes the file under the writable directory; the callback (if any) gets the full path.
    bool saveToFile(const std::string& fileName, Format format = Format::JPEG, bool isRGBA = true,
                    const std::function<void(RenderTexture*, const std::string&)>& done = nullptr);
    const Image& getImage() const { return image_; }

protected:
    Widget* createCloneInstance() const override { return RenderTexture::create(); }
    Image image_;
    bool drawing_ = false;
    std::vector<std::string> drawn_;
};

}  // namespace engine
