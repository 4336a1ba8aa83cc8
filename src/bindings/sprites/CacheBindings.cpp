#include "engine/platform/Image.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TextureCache.h"
#include "host/binding/Bind.h"
#include "host/binding/HoldForever.h"

namespace vantor2dpython {

struct CPyAnimationCache : ObjectRecord {
    static constexpr bool kInstantiable = false;

    static constexpr auto destroyInstance_Callable = &AnimationCache::destroyInstance;
    static constexpr auto addAnimation_Callable = &AnimationCache::addAnimation;
    static constexpr auto removeAnimation_Callable = &AnimationCache::removeAnimation;
    static constexpr auto addAnimationsWithFile_Callable = &AnimationCache::addAnimationsWithFile;

    static PyRef getAnimation_Callable(const std::string& name) {
        return bareOrNone<CPyAnimation>(AnimationCache::getInstance().getAnimation(name));
    }
};

KESTAR_BIND(CPyAnimationCache) {
    KESTAR_STATIC_METHODS(destroyInstance, addAnimation, removeAnimation, getAnimation, addAnimationsWithFile);
}

struct CPySpriteFrameCache : ObjectRecord {
    static constexpr bool kInstantiable = false;

    static constexpr auto destroyInstance_Callable = &SpriteFrameCache::destroyInstance;
    static constexpr auto addSpriteFrame_Callable = &SpriteFrameCache::addSpriteFrame;
    static constexpr auto removeSpriteFrames_Callable = &SpriteFrameCache::removeSpriteFrames;
    static constexpr auto removeUnusedSpriteFrames_Callable = &SpriteFrameCache::removeUnusedSpriteFrames;
    static constexpr auto removeSpriteFrameByName_Callable = &SpriteFrameCache::removeSpriteFrameByName;
    static constexpr auto removeSpriteFramesFromFile_Callable = &SpriteFrameCache::removeSpriteFramesFromFile;
    static constexpr auto removeSpriteFramesFromTexture_Callable = &SpriteFrameCache::removeSpriteFramesFromTexture;

    static void addSpriteFramesWithFile_Callable(const std::string& sheet,
                                                 const std::optional<std::string>& textureFile,
                                                 std::optional<Texture2D*> texture) {
        SpriteFrameCache& cache = SpriteFrameCache::getInstance();
        if (texture) return cache.addSpriteFramesWithFile(sheet, *texture);
        if (textureFile) return cache.addSpriteFramesWithFile(sheet, *textureFile);
        cache.addSpriteFramesWithFile(sheet);
    }

    static PyRef spriteFrameByName_Callable(const std::string& name, std::optional<bool> existsOnly) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        return frame && existsOnly.value_or(false) ? toPython(true) : bareOrNone<CPySpriteFrame>(frame);
    }
};

KESTAR_BIND(CPySpriteFrameCache) {
    KESTAR_STATIC_METHOD(addSpriteFramesWithFile, .keywords = {"plist", "textureFileName", "texture"});
    KESTAR_STATIC_METHODS(destroyInstance, addSpriteFrame, removeSpriteFrames, removeUnusedSpriteFrames,
                          removeSpriteFrameByName, removeSpriteFramesFromFile, removeSpriteFramesFromTexture,
                          spriteFrameByName);
}

struct CPyTextureCache : ObjectRecord {
    static constexpr bool kInstantiable = false;

    static constexpr auto destroyInstance_Callable = &TextureCache::destroyInstance;
    static constexpr auto removeAllTextures_Callable = &TextureCache::removeAllTextures;
    static constexpr auto removeUnusedTextures_Callable = &TextureCache::removeUnusedTextures;
    static constexpr auto removeTexture_Callable = &TextureCache::removeTexture;
    static constexpr auto removeTextureForKey_Callable = &TextureCache::removeTextureForKey;
    static constexpr auto getCachedTextureInfo_Callable = &TextureCache::getCachedTextureInfo;

    static PyRef textureForKey_Callable(const std::string& key) {
        return bareOrNone<CPyTexture2D>(TextureCache::getInstance().getTextureForKey(key));
    }

    static PyRef addImage_Callable(const std::string& path, std::optional<PyObject*> image) {
        TextureCache& cache = TextureCache::getInstance();
        if (!image) return bareOrNone<CPyTexture2D>(cache.addImage(path));
        const auto picture = unwrap<Image>(*image);
        return bareOrNone<CPyTexture2D>(picture ? cache.addImage(picture.get(), path) : nullptr);
    }

    // The second text is passed only together with the first.
    static void addImageAsync_Callable(const std::string& path, const PyRef& callback,
                                       const std::optional<std::string>& first,
                                       const std::optional<std::string>& second) {
        if (!PyCallable_Check(callback.get())) return;
        holdForever(callback);
        auto onLoaded = [callback, a = first.value_or(""), b = second.value_or("")](Texture2D* loaded) {
            const PyRef texture = bare<CPyTexture2D>(loaded);
            if (a.empty()) {
                call(callback, texture);
            } else if (b.empty()) {
                call(callback, texture, a);
            } else {
                call(callback, texture, a, b);
            }
        };
        TextureCache::getInstance().addImageAsync(path, std::move(onLoaded));
    }
};

KESTAR_BIND(CPyTextureCache) {
    KESTAR_STATIC_METHODS(destroyInstance, addImage, addImageAsync, textureForKey, removeAllTextures,
                          removeUnusedTextures, removeTexture, removeTextureForKey, getCachedTextureInfo);
}

}  // namespace vantor2dpython
