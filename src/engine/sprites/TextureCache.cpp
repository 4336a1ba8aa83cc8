/*
 * Turns picture names into shared textures. A name is resolved to a key, the key is looked up in
 * the map, and only a miss is decoded and made into a texture. An asynchronous load splits that
 * path: a task on the decoder makes the bitmap, and finishLoad on the frame thread makes the
 * texture and calls back. The maps have no lock, so a decoder task must touch neither of them.
 */
#include "engine/sprites/TextureCache.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace vantor2d {

TextureCache::TextureCache() {
    atShutdown(destroyInstance);
}

TextureCache& TextureCache::getInstance() {
    return immortal<TextureCache>();
}

void TextureCache::destroyInstance() {
    TextureCache& cache = getInstance();
    cache.decoder_.stop();
    // Calls of finishLoad that are already posted find no entry after this and return without
    // calling back.
    cache.loads_.clear();
    cache.removeAllTextures();
}

std::string TextureCache::resolveKey(const std::string& name) const {
    // An exact key wins before any search for a file, so images added under a made-up key are
    // found too.
    if (textures_.contains(name)) return name;
    const std::string path = FileUtils::getInstance().findFile(name);
    return path.empty() ? name : path;
}

Texture2D* TextureCache::find(const std::string& key) const {
    const auto found = textures_.find(key);
    return found != textures_.end() ? found->second.get() : nullptr;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    return find(resolveKey(key));
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string key = resolveKey(name);
    Texture2D* cached = find(key);
    return cached ? cached : addBitmap(loadBitmap(key), key);
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    auto texture = makeRef<Texture2D>();
    if (!texture->initWithImage(image)) {
        log("Cannot make a texture of %s: the picture is empty or too large", key.c_str());
        return nullptr;
    }
    return (textures_[key] = texture).get();
}

Texture2D* TextureCache::addBitmap(Bitmap bitmap, const std::string& key) {
    return bitmap.pixels.empty() ? nullptr : addImage(makeRef<Image>(std::move(bitmap)).get(), key);
}

void TextureCache::addImageAsync(const std::string& name, Callback callback) {
    const uint64_t id = ++lastLoad_;
    const std::string key = resolveKey(name);
    Texture2D* cached = find(key);
    // The entry holds its own reference, so a cached texture survives being removed from the cache
    // before the callback.
    loads_[id] = {key, cached, std::move(callback)};
    // A cached picture also goes through the decoder, with an empty bitmap, so that its callback
    // cannot overtake earlier ones.
    decoder_.submit([this, id, key, needed = cached == nullptr] {
        postToFrameThread(
            [this, id, bitmap = needed ? loadBitmap(key) : Bitmap{}]() mutable { finishLoad(id, std::move(bitmap)); });
    });
}

void TextureCache::finishLoad(uint64_t id, Bitmap bitmap) {
    // The entry leaves the map before the callback runs, so a callback may start loads or empty
    // the cache.
    const auto entry = loads_.extract(id);
    if (!entry) return;
    const Load& load = entry.mapped();
    RefPtr<Texture2D> texture = find(load.key);
    // A texture that came under the key meanwhile wins, so two loads of one file share it.
    // Otherwise the one cached at the call is put back, or the bitmap is used.
    if (!texture) texture = load.cached ? textures_[load.key] = load.cached : addBitmap(std::move(bitmap), load.key);
    if (load.callback) load.callback(texture.get());
}

void TextureCache::removeUnusedTextures() {
    // A count of one means that the map holds the last reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeTexture(const Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second == texture; });
}

std::string TextureCache::getCachedTextureInfo() const {
    std::ostringstream report;
    size_t totalBytes = 0;
    for (const auto& [key, texture] : textures_) {
        const unsigned bits = getBitsPerPixel(texture->getPixelFormat());
        // The cast comes first so that the product is not computed in int. For example, 256 x 256
        // at 32 bits is 262144 bytes, reported as 256 KB.
        const size_t bytes = static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * bits / 8;
        totalBytes += bytes;
        report << key << ": " << texture->getPixelsWide() << " x " << texture->getPixelsHigh() << ", " << bits
               << " bits a pixel, " << bytes / 1024 << " KB, references: " << texture->getReferenceCount() << '\n';
    }
    report << "Textures: " << textures_.size() << ", " << totalBytes / 1024 << " KB\n";
    return report.str();
}

}  // namespace vantor2d
