/*
 * Draws turning, textured quads with plain OpenGL ES calls. The constructor chooses the placements
 * and makes what stays the same: the program, the texture and the indices of one batch. Each
 * drawFrame() then turns the placements in place, works out four corners for each on the CPU,
 * uploads them all and draws them batch by batch. getPlacements() therefore shows the angles of
 * the last frame drawn, not those at the start.
 */
#include "support/BareLoop.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>

namespace kestar::bench {
namespace {

constexpr const char* kVertexShader = R"(
attribute vec3 position;
attribute vec4 color;
attribute vec2 place;
uniform vec2 scale;
varying lowp vec4 tint;
varying vec2 texel;
void main() {
    gl_Position = vec4(position.xy * scale - 1.0, position.z, 1.0);
    tint = color;
    texel = place;
})";

constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D picture;
varying lowp vec4 tint;
varying vec2 texel;
void main() { gl_FragColor = tint * texture2D(picture, texel); })";

GLuint linkProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair{GL_VERTEX_SHADER, kVertexShader}, std::pair{GL_FRAGMENT_SHADER, kFragmentShader}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    GLuint location = 0;
    // Gives the attributes the locations 0, 1 and 2 that drawFrame() uses. It has to come before
    // linking, which is when such bindings take effect.
    for (const char* name : {"position", "color", "place"}) glBindAttribLocation(program, location++, name);
    glLinkProgram(program);
    return program;
}

}  // namespace

// The vertices get their full size here, four for each sprite, so drawFrame() only overwrites them
// and takes no memory for them.
BareLoop::BareLoop(int sprites) : vertices_(size_t{4} * sprites), program_(linkProgram()) {
    std::minstd_rand random;
    const auto below = [&random](int limit) { return static_cast<float>(random() % limit); };
    std::vector<uint16_t> indices;
    for (int sprite = 0; sprite < sprites; ++sprite) {
        // Values in braces are evaluated from left to right, so x, y and the angle take their
        // random numbers in a fixed order.
        placements_.push_back({below(kWidth), below(kHeight), below(360)});
        // Later batches use the same indices again, so one batch of them is enough. Its highest is
        // 16,383 * 4 + 3 = 65,535, the most that 16 bits hold.
        if (sprite >= kSpritesPerDraw) continue;
        // Two triangles that share the edge between corners 1 and 2. Sprite 1 gets 4, 5, 6 and 7,
        // 6, 5.
        for (const int corner : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<uint16_t>(sprite * 4 + corner));
    }

    glUseProgram(program_);
    // Together with the shader's - 1.0 this maps pixels to clip space: x = 0 gives -1, 568 gives 0
    // and 1,136 gives 1. The value is kept in the program, so it is set just once, but the program
    // must be in use at the time.
    glUniform2f(glGetUniformLocation(program_, "scale"), 2.0f / kWidth, 2.0f / kHeight);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default filter reads mipmaps. With only level 0 uploaded the texture would be incomplete
    // and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, makePicture().data());

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
}

std::vector<uint8_t> BareLoop::makePicture() {
    std::vector<uint8_t> pixels;
    for (int texel = 0; texel < kSide * kSide; ++texel) {
        // Red follows the column and green the row, so texel 33 is 4, 4, 64, 128. Neither passes
        // 31 * 4 = 124, which keeps them below the alpha of 128, as premultiplied colours must be.
        for (const int channel : {texel % kSide * 4, texel / kSide * 4, 64, 128}) {
            pixels.push_back(static_cast<uint8_t>(channel));
        }
    }
    return pixels;
}

void BareLoop::drawFrame() {
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    Vertex* vertex = vertices_.data();
    for (auto& [x, y, degrees] : placements_) {
        degrees = degrees < 359 ? degrees + 1 : 0;
        // The minus sign makes positive degrees turn clockwise with y upwards. At 0 degrees the
        // first corner lies at x - 16, y + 16, and at 90 degrees at x + 16, y + 16.
        const float radians = degrees * (-std::numbers::pi_v<float> / 180);
        const float c = std::cos(radians) * (kSide / 2.0f);
        const float s = std::sin(radians) * (kSide / 2.0f);
        *vertex++ = {x - c - s, y - s + c, 0, kWhite, 0, 0};
        *vertex++ = {x - c + s, y - s - c, 0, kWhite, 0, 1};
        *vertex++ = {x + c - s, y + s + c, 0, kWhite, 1, 0};
        *vertex++ = {x + c + s, y + s - c, 0, kWhite, 1, 1};
    }

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // The picture's colours are already multiplied by alpha, so the source factor is one.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Other code may draw in the same context between two frames, so everything that the draw
    // depends on is bound again.
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
    const auto sprites = static_cast<int>(placements_.size());
    for (int first = 0; first < sprites; first += kSpritesPerDraw) {
        const auto at = [first](size_t offset) {
            // OpenGL ES 2 can't add a base vertex to the indices, so each batch moves the
            // attribute pointers instead. With a buffer bound these are byte offsets: a vertex
            // takes 24 bytes, so the second batch starts at 4 * 16,384 * 24 = 1,572,864.
            return reinterpret_cast<void*>(size_t{4} * first * sizeof(Vertex) + offset);
        };
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
        // The last batch may be short: of 30,000 sprites the second call draws 13,616, with 81,696
        // indices.
        glDrawElements(GL_TRIANGLES, 6 * std::min(kSpritesPerDraw, sprites - first), GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace kestar::bench
