#pragma once

#include "platform/render/RenderBackend.h"

namespace bs {

/// Draws nothing and needs nothing; textures keep their sizes so layout and sprites behave as
/// they would on screen.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(const RenderBackendDef& def = {});

    RenderBackendKind kind() const override { return RenderBackendKind::Null; }
    bool drawsPixels() const override { return false; }
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    float dpi() const override { return dpi_; }
    /// Tests change the pretend screen to check layout at other sizes.
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void BeginFrame(Color) override { ++frames_; }
    void Draw(const DrawQuad&) override { ++quads_; }
    void DrawTriangles(const Texture*, const DrawVertex*, int count) override { quads_ += count / 6; }
    void SetClip(const Rect*) override {}
    void Present() override {}

    TexturePtr LoadTexture(const std::string& path, std::string* error) override;
    TexturePtr CreateTexture(SDL_Surface* surface, std::string name) override;
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    /// Counters for tests: frames begun and quads submitted.
    int frames() const { return frames_; }
    int quads() const { return quads_; }

private:
    int width_;
    int height_;
    float dpi_;
    int frames_ = 0;
    int quads_ = 0;
};

}  // namespace bs
