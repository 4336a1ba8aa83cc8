#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Worker.h"
#include "engine/render/Texture2D.h"

namespace vantor2d {

struct Bitmap;

// Keeps one texture for each picture file, under the file's full path, and for each key that an image was added under.
class TextureCache {
public:
    // The texture is null when the file did not load.
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    // Empties the cache. Loads in progress are dropped and never call back.
    static void destroyInstance();

    // Null, with one log line, when the file does not load.
    Texture2D* addImage(const std::string& name);
    // Replaces what the key held. Null when the image makes no texture.
    Texture2D* addImage(const Image* image, const std::string& key);
    // Decodes on a worker. Callbacks come on the frame thread in the order of the calls, never during this one.
    void addImageAsync(const std::string& name, Callback callback);

    Texture2D* getTextureForKey(const std::string& key) const;
    std::string getCachedTextureInfo() const;

    void removeAllTextures() { textures_.clear(); }
    void removeUnusedTextures();
    void removeTexture(const Texture2D* texture);
    void removeTextureForKey(const std::string& key) { textures_.erase(resolveKey(key)); }

    TextureCache();

private:
    struct Load {
        std::string key;
        RefPtr<Texture2D> cached;
        Callback callback;
    };

    std::string resolveKey(const std::string& name) const;
    Texture2D* find(const std::string& key) const;
    Texture2D* addBitmap(Bitmap bitmap, const std::string& key);
    void finishLoad(uint64_t id, Bitmap bitmap);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<uint64_t, Load> loads_;
    uint64_t lastLoad_ = 0;
    Worker decoder_;
};

}  // namespace vantor2d
