#pragma once

#include <string>

#include "engine/base/Vertex.h"

namespace vantor2d {

class Texture2D;

// What nodes of different kinds have in common. Reach them with refCast.

class BlendProtocol {
public:
    virtual BlendFunc getBlendFunc() const = 0;
    virtual void setBlendFunc(BlendFunc blend) = 0;

protected:
    ~BlendProtocol() = default;
};

class TextureProtocol : public BlendProtocol {
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;

protected:
    ~TextureProtocol() = default;
};

class LabelProtocol {
public:
    virtual const std::string& getString() const = 0;
    virtual void setString(const std::string& text) = 0;

protected:
    ~LabelProtocol() = default;
};

}  // namespace vantor2d
