#pragma once

#include <random>
#include <vector>

#include "engine/particles/ParticleSettings.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Protocols.h"
#include "engine/sprites/SpriteFrame.h"

namespace vantor2d {

// Gives the particle systems that name it one texture and one blend function, so that they are drawn in one call.
class ParticleBatchNode : public Node, public TextureProtocol {
public:
    Texture2D* getTexture() const override { return texture_.get(); }
    void setTexture(Texture2D* texture) override { texture_ = texture; }
    BlendFunc getBlendFunc() const override { return blend_; }
    void setBlendFunc(BlendFunc blend) override { blend_ = blend; }

private:
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = kBlendStraightAlpha;
};

// Emits particles from its origin while it is in the running scene, and draws them as quads in one call.
// Its settings may change at any time; gravity and the modes act at once, the rest on new particles.
class ParticleSystem : public Node, public TextureProtocol, public ParticleSettings {
public:
    static constexpr size_t kMaxParticles = 100'000;

    // Null, with a log line, for an absurd count or a texture that does not load.
    static RefPtr<ParticleSystem> create(const ParticleEffect& effect);

    // Starts afresh with room for that many. False, with nothing changed, when the count is absurd.
    bool initWithTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return capacity_; }
    // Throws std::length_error when the count is absurd.
    void setTotalParticles(unsigned count);
    bool isFull() const { return particles_.size() == capacity_; }
    // As many of them as there is room for.
    void addParticles(int count);

    bool isActive() const { return active_; }
    // The living particles play out.
    void stopSystem() { active_ = false; }
    void resetSystem();

    void onEnter() override;
    void update(float delta) override;
    void updateWithNoTime() { update(0); }
    // Lays out the quads for the particles as they are now.
    void postStep();
    void draw(Renderer& renderer, const Mat4& transform) override;

    Texture2D* getTexture() const override { return texture_.get(); }
    void setTexture(Texture2D* texture) override;
    void setDisplayFrame(SpriteFrame* frame);
    BlendFunc getBlendFunc() const override { return blend_; }
    void setBlendFunc(BlendFunc blend) override { blend_ = blend; }
    bool isBlendAdditive() const { return blend_.dst == kBlendOne; }
    void setBlendAdditive(bool additive);
    void setBatchNode(ParticleBatchNode* batch) { batch_ = batch; }

private:
    // A value from a particle's birth to its death.
    template <class T>
    struct Course {
        T start, end;
    };

    struct Particle {
        float age, life;
        Vec2 birthplace;  // The emitter's origin then, in the space that the position type names.
        Vec2 position, velocity;
        float radialAccel, tangentialAccel;
        float angle, turnRate;
        Course<float> radius, size, spin;
        Course<Color4F> color;
    };

    float vary(float value, float variance);
    Color4F vary(Color4F color, Color4F variance);
    Particle makeParticle(Vec2 birthplace);
    void move(Particle& particle, float delta) const;
    // From this node's space to the one that the position type names.
    Mat4 getTransformToAnchorSpace() const;
    Material getMaterial() const;

    std::vector<Particle> particles_;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    unsigned capacity_ = 0;
    bool active_ = true;
    float elapsed_ = 0;
    float owed_ = 0;  // The fraction of a particle that earlier frames left over.
    std::minstd_rand random_{nextSeed_++};
    static inline unsigned nextSeed_ = 1;

    RefPtr<Texture2D> texture_;
    FrameGeometry picture_;
    BlendFunc blend_ = kBlendPremultiplied;
    WeakPtr<ParticleBatchNode> batch_;
};

}  // namespace vantor2d
