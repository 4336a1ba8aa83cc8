#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor2d {

// A fragment shader linked with the engine's one vertex shader. Programs are cached by source and never die, so a
// plain pointer to one is safe. Each is compiled when it first draws; one that does not compile draws nothing.
class GLProgram {
public:
    // The shader may read the varyings v_fragmentColor and v_texCoord and the sampler VX_Texture0.
    static GLProgram* withFragmentShader(std::string_view source);

    // The texture times the vertex colour.
    static GLProgram* getTextured();
    // The vertex colour alone.
    static GLProgram* getFlatColor();
    // The vertex colour, its alpha times the texture's: for glyphs in an A8 texture, blended as straight alpha.
    static GLProgram* getAlphaMask();

    explicit GLProgram(std::string_view source) : source_(source) {}

private:
    friend class Renderer;

    struct Linked {
        bool attempted = false;
        uint32_t name = 0;
        int32_t viewProjection = -1;
        int32_t alphaThreshold = -1;
    };

    // Makes the program current. A threshold below 1 discards the fragments whose alpha does not exceed it.
    bool use(const float* viewProjection, float alphaThreshold);
    static Linked link(const std::string& fragmentSource);

    std::string source_;
    Linked plain_;
    Linked alphaTested_;
};

}  // namespace vantor2d
