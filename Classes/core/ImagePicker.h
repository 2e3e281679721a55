#pragma once
// The avatar picker sheet (album, camera, cancel) and the host's image picker.
#include <functional>
#include <string>

namespace engine {
class CustomListener;
class Node;
}  // namespace engine

class ImagePicker {
public:
    static ImagePicker* getInstance();
    void callImagePickerWithPhotoAndCamera(const std::function<void(std::string)>& onPath);
    void openPhoto();
    void openCamera();
    void setListener(const std::function<void(std::string)>& onPath) { pathCallback = onPath; }
    void removeListener() { pathCallback = nullptr; }
    // The dimming layer of the open sheet, or null.
    engine::Node* sheet() const { return m_layer; }

    std::function<void(std::string)> pathCallback;

private:
    ImagePicker() = default;
    void listen();
    void close(int choice);  // 1 album, 2 camera, 0 cancel or outside

    engine::CustomListener* m_listener = nullptr;
    engine::Node* m_layer = nullptr;
    engine::Node* m_sheet = nullptr;
    engine::Node* m_menu = nullptr;
};
