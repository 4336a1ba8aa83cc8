#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstddef>
#include <string_view>

// Private to this folder.
namespace vantor2d::gl {

enum Attribute : GLuint { kPosition, kColor, kTexCoord };

inline size_t liveObjects = 0;

// Makes one object with a glGen* function. Its name is 0 when there is no context.
template <class Generate>
GLuint create(Generate generate) {
    GLuint name = 0;
    generate(1, &name);
    if (name) ++liveObjects;
    return name;
}

// Deletes an object, if there is one, with a glDelete* function.
template <class Delete>
void destroy(Delete remove, GLuint& name) {
    if (!name) return;
    remove(1, &name);
    name = 0;
    --liveObjects;
}

inline void setEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

inline bool hasExtension(std::string_view name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::string_view(extensions).find(name) != std::string_view::npos;
}

}  // namespace vantor2d::gl
