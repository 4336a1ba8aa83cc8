#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <glm/ext/matrix_clip_space.hpp>
#include <map>
#include <string>

#include "desktop/OffscreenSurface.h"
#include "engine/base/Shutdown.h"
#include "engine/render/Renderer.h"

namespace vantor2d {

// A screen so small that its picture is a short text. No GL object may outlive a test.
template <int kWidth, int kHeight>
class PictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1); }

    PictureTest() {
        renderer.setViewport({0, 0, kWidth, kHeight});
        renderer.setViewProjection(glm::ortho<float>(0, kWidth, 0, kHeight));
        renderer.beginFrame();
    }
    ~PictureTest() override {
        runShutdownSteps();
        EXPECT_EQ(Renderer::getLiveGLObjectCount(), 0);
    }

    // A letter for each pixel, and a blank between rows, from the top.
    std::string picture() {
        const std::map<std::array<uint8_t, 3>, char> letters = {
            {{0, 0, 0}, '.'}, {{255, 0, 0}, 'r'}, {{0, 255, 0}, 'g'}, {{0, 0, 255}, 'b'}, {{255, 255, 255}, 'w'}};
        const auto pixels = renderer.readPixels({0, 0, kWidth, kHeight});
        std::string text;
        for (size_t at = 0; at < pixels.size(); at += 4) {
            if (at > 0 && at / 4 % kWidth == 0) text += ' ';
            const auto letter = letters.find({pixels[at], pixels[at + 1], pixels[at + 2]});
            text += letter == letters.end() ? '?' : letter->second;
        }
        return text;
    }

    kestar::OffscreenSurface surface{kWidth, kHeight};
    Renderer& renderer = Renderer::getInstance();
};

}  // namespace vantor2d
