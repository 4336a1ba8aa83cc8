/*
 * Builds OpenGL programs from fragment shader sources and caches them. withFragmentShader merely
 * stores the source; the first call of use links the variant it needs, plain or alpha-tested, and
 * later calls reuse it. A failed link is remembered too, and use then returns false. At shutdown
 * each linked variant is deleted and reset.
 */
#include "engine/render/GLProgram.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/render/OpenGL.h"

namespace vantor2d {
namespace {

constexpr const char* kVertexShader = R"(
uniform mat4 u_viewProjection;
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_viewProjection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
})";

// Medium precision cannot address every texel of a large sheet.
constexpr const char* kBuiltInHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D VX_Texture0;
varying lowp vec4 v_fragmentColor;
varying vec2 v_texCoord;
)";

GLProgram* builtIn(const std::string& color) {
    return GLProgram::withFragmentShader(kBuiltInHead + ("void main() { gl_FragColor = " + color + "; }"));
}

// The preprocessor renames the shader's own main to shade, and a new main calls it and then tests
// the result. With a threshold of 0.5, an alpha of 0.5 is discarded and 0.6 stays. The uniform
// states its precision because fragment shaders have no default one for floats.
std::string withAlphaTest(const std::string& source) {
    return "#define main shade\n" + source + R"(
#undef main
uniform mediump float u_alphaThreshold;
void main() {
    shade();
    if (gl_FragColor.a <= u_alphaThreshold) discard;
})";
}

// Serves shaders and programs, whose log functions have the same signature. A longer log is cut to
// 1023 characters.
template <class GetLog>
void logProblems(GetLog getLog, GLuint object) {
    char text[1024] = "";
    getLog(object, sizeof text, nullptr, text);
    if (*text) log("Shader: %s", text);
}

void attachShader(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) logProblems(glGetShaderInfoLog, shader);
    // A shader that did not compile is attached all the same: linking then fails, and link handles
    // that in one place. Deleting an attached shader only marks it, so it lives as long as the
    // program needs it.
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

}  // namespace

GLProgram* GLProgram::withFragmentShader(std::string_view source) {
    auto& cache = immortal<std::map<std::string, GLProgram>>();
    // Map nodes do not move when others are added, so the pointers handed out stay valid.
    return &cache.try_emplace(std::string(source), source).first->second;
}

GLProgram* GLProgram::getTextured() {
    static GLProgram* program = builtIn("v_fragmentColor * texture2D(VX_Texture0, v_texCoord)");
    return program;
}

GLProgram* GLProgram::getFlatColor() {
    static GLProgram* program = builtIn("v_fragmentColor");
    return program;
}

GLProgram* GLProgram::getAlphaMask() {
    static GLProgram* program =
        builtIn("vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(VX_Texture0, v_texCoord).a)");
    return program;
}

bool GLProgram::use(const float* viewProjection, float alphaThreshold) {
    // No alpha exceeds 1, so a threshold of 1 would discard everything; it stands for no test
    // instead.
    const bool tested = alphaThreshold < 1;
    Linked& linked = tested ? alphaTested_ : plain_;
    if (!linked.attempted) {
        linked = link(tested ? withAlphaTest(source_) : source_);
        // The reference stays valid because the cache entry that holds it is never destroyed.
        // glDeleteProgram takes a name by value, unlike the glDelete* functions that gl::destroy
        // expects, hence the inner lambda.
        atShutdown([&linked] {
            gl::destroy([](GLsizei, const GLuint* name) { glDeleteProgram(*name); }, linked.name);
            linked = {};
        });
    }
    if (!linked.name) return false;

    glUseProgram(linked.name);
    glUniformMatrix4fv(linked.viewProjection, 1, GL_FALSE, viewProjection);
    if (tested) glUniform1f(linked.alphaThreshold, alphaThreshold);
    return true;
}

GLProgram::Linked GLProgram::link(const std::string& fragmentSource) {
    const GLuint name = glCreateProgram();
    attachShader(name, GL_VERTEX_SHADER, kVertexShader);
    attachShader(name, GL_FRAGMENT_SHADER, fragmentSource.c_str());
    // Locations take effect only at the next link, so they are bound before it. With the same ones
    // in every program, the vertex layout need not change with the program.
    glBindAttribLocation(name, gl::kPosition, "a_position");
    glBindAttribLocation(name, gl::kColor, "a_color");
    glBindAttribLocation(name, gl::kTexCoord, "a_texCoord");
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        logProblems(glGetProgramInfoLog, name);
        glDeleteProgram(name);
        return {.attempted = true};
    }
    // Counted by hand, as glCreateProgram does not go through gl::create; gl::destroy subtracts it
    // again.
    ++gl::liveObjects;
    return {true, name, glGetUniformLocation(name, "u_viewProjection"), glGetUniformLocation(name, "u_alphaThreshold")};
}

}  // namespace vantor2d
