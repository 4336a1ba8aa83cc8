/*
 * Simulates particles on the CPU and turns them into quads for the renderer. A step in update
 * moves the living particles, removes the dead and then emits new ones; draw has postStep rebuild
 * the quads from whatever is alive. A particle keeps its birthplace in the space that positionType
 * names and its position as an offset from there. The birthplace is converted on emission and
 * converted back when the quads are laid out, which is what leaves particles behind a moving
 * emitter.
 */
#include "engine/particles/ParticleSystem.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d {
namespace {

Texture2D* getSoftDot() {
    static const std::string kKey = "/built-in/particle";
    if (Texture2D* cached = TextureCache::getInstance().getTextureForKey(kKey)) return cached;

    constexpr int kSide = 32;
    constexpr float kRadius = kSide / 2.0f;
    Bitmap dot = Bitmap::allocate(kSide, kSide, true);
    // The loop writes one value to all four channels, which is white at that alpha in
    // premultiplied form.
    dot.premultiplied = true;
    auto pixel = dot.pixels.begin();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Measured from pixel centres: 1 in the middle, 0 at the rim. The corner pixel lies
            // about 21.9 from the centre, beyond the radius of 16, so its negative depth is raised
            // to 0.
            const float depth = std::max(1 - Vec2{x + 0.5f - kRadius, y + 0.5f - kRadius}.length() / kRadius, 0.0f);
            pixel = std::fill_n(pixel, 4, saturate<uint8_t>(255 * std::sin(depth * kPi / 2)));
        }
    }
    return TextureCache::getInstance().addImage(makeRef<Image>(std::move(dot)).get(), kKey);
}

Vec2 direction(float degrees) {
    return {std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
}

float mix(float start, float end, float progress) {
    return start + (end - start) * progress;
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const ParticleEffect& effect) {
    auto system = makeRef<ParticleSystem>();
    if (!system->initWithTotalParticles(effect.totalParticles)) return nullptr;
    Texture2D* texture = effect.texture.empty() ? getSoftDot() : TextureCache::getInstance().addImage(effect.texture);
    if (!texture) return nullptr;
    // Assigns the settings base alone; the node, its particles and its capacity are untouched.
    static_cast<ParticleSettings&>(*system) = effect.settings;
    system->setTexture(texture);
    // Comes after setTexture, because the blend for a non-additive effect depends on the texture's
    // alpha.
    system->setBlendAdditive(effect.additive);
    return system;
}

bool ParticleSystem::initWithTotalParticles(unsigned count) {
    if (count > kMaxParticles) {
        log("A particle system cannot hold %u particles", count);
        return false;
    }
    setTotalParticles(count);
    resetSystem();
    return true;
}

void ParticleSystem::setTotalParticles(unsigned count) {
    if (count > kMaxParticles) throw std::length_error("too many particles");
    particles_.reserve(count);
    quads_.reserve(count);
    // The min keeps resize from ever adding particles. With 300 alive and a count of 200 the last
    // 100 go, which are the youngest, since the vector stays in order of birth.
    particles_.resize(std::min<size_t>(particles_.size(), count));
    capacity_ = count;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = owed_ = 0;
}

float ParticleSystem::vary(float value, float variance) {
    return value + variance * std::uniform_real_distribution<float>(-1, 1)(random_);
}

// Channels are held to 0 to 1 after the draw, so 0.9 with a variance of 0.2 often ends at exactly
// 1.
Color4F ParticleSystem::vary(Color4F color, Color4F variance) {
    const auto channel = [this](float value, float spread) { return std::clamp(vary(value, spread), 0.0f, 1.0f); };
    return {channel(color.r, variance.r), channel(color.g, variance.g), channel(color.b, variance.b),
            channel(color.a, variance.a)};
}

ParticleSystem::Particle ParticleSystem::makeParticle(Vec2 birthplace) {
    const auto length = [this](float start, float startVar, float end, float endVar) {
        const float first = std::max(vary(start, startVar), 0.0f);
        // The marker is compared before any variance is applied. A start size of 16 with a
        // variance of 4 that drew 13 then ends at 13 too, not at a second draw.
        return Course<float>{first, end == kAsAtStart ? first : std::max(vary(end, endVar), 0.0f)};
    };
    const float heading = vary(angle, angleVar);
    Particle particle{.life = vary(life, lifeVar),
                      .birthplace = birthplace,
                      .position = {vary(0, positionVar.x), vary(0, positionVar.y)},
                      .velocity = direction(heading) * vary(speed, speedVar),
                      .radialAccel = vary(radialAccel, radialAccelVar),
                      .tangentialAccel = vary(tangentialAccel, tangentialAccelVar),
                      .angle = heading,
                      .turnRate = vary(rotatePerSecond, rotatePerSecondVar),
                      .radius = length(startRadius, startRadiusVar, endRadius, endRadiusVar),
                      .size = length(startSize, startSizeVar, endSize, endSizeVar),
                      .spin = {vary(startSpin, startSpinVar), vary(endSpin, endSpinVar)},
                      .color = {vary(startColor, startColorVar), vary(endColor, endColorVar)}};
    // A step of no time puts a Radius particle on its circle at once; in Gravity mode it changes
    // nothing.
    move(particle, 0);
    return particle;
}

void ParticleSystem::addParticles(int count) {
    if (count <= 0) return;
    // The node's origin in the anchor space, worked out once for the whole batch. What does not
    // fit is dropped, not kept for later.
    const Vec2 birthplace = transformPoint(getTransformToAnchorSpace(), Vec2{});
    for (; count > 0 && !isFull(); --count) particles_.push_back(makeParticle(birthplace));
}

void ParticleSystem::move(Particle& particle, float delta) const {
    particle.age += delta;
    if (emitterMode == EmitterMode::Radius) {
        particle.angle += particle.turnRate * delta;
        const float radius = mix(particle.radius.start, particle.radius.end, particle.age / particle.life);
        particle.position = direction(particle.angle) * radius;
    } else {
        // The position is an offset from the birthplace, so radial acceleration points away from
        // there and tangential acceleration a quarter turn anticlockwise from that.
        const Vec2 outwards = particle.position.normalized();
        const Vec2 around{-outwards.y, outwards.x};
        // Velocity changes first and the position uses the new one: at 100 upwards with a gravity
        // of -50, a step of 0.1 gives 95 and a move of 9.5.
        particle.velocity += (gravity + outwards * particle.radialAccel + around * particle.tangentialAccel) * delta;
        particle.position += particle.velocity * delta;
    }
}

void ParticleSystem::onEnter() {
    // After the usual updates, which may move the emitter.
    scheduleUpdateWithPriority(1);
    Node::onEnter();
}

void ParticleSystem::update(float delta) {
    // Tested before the dead are removed, so the step in which the last particle vanishes is still
    // reported.
    if (active_ || !particles_.empty()) reportChange();
    for (Particle& particle : particles_) move(particle, delta);
    // Written as a negation so that a particle whose age or life is NaN is removed as well.
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.age < particle.life); });

    if (active_) {
        const bool timed = duration >= 0;
        // The last step counts only up to the end: with a duration of 1, 0.95 elapsed and a delta
        // of 0.1, it emits for 0.05.
        const float emitting = timed ? std::min(delta, duration - elapsed_) : delta;
        // Negative and NaN amounts are skipped, and the cap keeps the cast to int in range after a
        // huge rate or delta.
        if (const float due = emissionRate * emitting; due > 0) owed_ = std::min<float>(owed_ + due, kMaxParticles);
        const auto count = static_cast<int>(owed_);
        // The fraction carries over. A rate of 48 in steps of 1/64 second owes 0.75 a step, so
        // four steps emit 0, 1, 1 and 1.
        owed_ -= static_cast<float>(count);
        addParticles(count);
        elapsed_ += delta;
        if (timed && elapsed_ >= duration) stopSystem();
    }
    // Kept last, as leaving the parent could release the last reference to this node.
    if (autoRemoveOnFinish && !active_ && particles_.empty()) removeFromParent();
}

Mat4 ParticleSystem::getTransformToAnchorSpace() const {
    if (positionType == PositionType::World) return getNodeToWorldTransform();
    return positionType == PositionType::Parent ? getNodeToParentTransform() : kIdentity;
}

// A living batch node with a texture overrides both texture and blend; otherwise the system's own
// pair is used.
Material ParticleSystem::getMaterial() const {
    const ParticleBatchNode* batch = batch_.get();
    return batch && batch->getTexture() ? Material{batch->getTexture(), batch->getBlendFunc()}
                                        : Material{texture_.get(), blend_};
}

void ParticleSystem::postStep() {
    const Mat4 fromAnchorSpace = glm::affineInverse(getTransformToAnchorSpace());
    const Material material = getMaterial();
    // Taken from the blend function, not the texture: a source factor of one does not apply alpha,
    // so the vertex colour must already contain it.
    const bool premultiplied = material.blend.src == kBlendOne;
    const Color3B tint = getDisplayedColor();
    const auto corner = [&](float x, float y) { return picture_.getTexCoords(material.texture, {x, y}); };
    const T2F_Quad region{corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};

    quads_.clear();
    for (const Particle& particle : particles_) {
        const float progress = particle.age / particle.life;
        const auto channel = [&](float Color4F::*which, uint8_t scale) {
            return saturate<uint8_t>(mix(particle.color.start.*which, particle.color.end.*which, progress) * scale);
        };
        const Color4B color =
            toVertexColor({channel(&Color4F::r, tint.r), channel(&Color4F::g, tint.g), channel(&Color4F::b, tint.b)},
                          channel(&Color4F::a, getDisplayedOpacity()), premultiplied);

        const float spin = mix(particle.spin.start, particle.spin.end, progress);
        Vec2 right{1, 0};
        if (rotationIsDir && emitterMode != EmitterMode::Radius && particle.velocity != Vec2{}) {
            right = particle.velocity.normalized();
        } else if (spin != 0) {
            // Negated because direction turns anticlockwise and spins are clockwise.
            right = direction(-spin);
        }
        // Half the size, since corners are measured from the centre: a size of 16 without spin
        // gives right {8, 0} and up {0, 8}.
        right = right * (mix(particle.size.start, particle.size.end, progress) / 2);
        const Vec2 up{-right.y, right.x};
        // If a World emitter moved from x 100 to 130, an older birthplace becomes -30 here, so the
        // particle stays put on screen.
        const Vec2 centre = transformPoint(fromAnchorSpace, particle.birthplace) + particle.position;
        const auto vertex = [&](Vec2 at, Tex2F texCoords) { return V3F_C4B_T2F{{at.x, at.y}, color, texCoords}; };
        quads_.push_back({vertex(centre - right + up, region.tl), vertex(centre - right - up, region.bl),
                          vertex(centre + right + up, region.tr), vertex(centre + right - up, region.br)});
    }
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform) {
    postStep();
    // Nothing moves them with the nodes above, not even a step while this one is paused.
    if (positionType == PositionType::World && !quads_.empty()) renderer.noteDrawnInWorld();
    renderer.drawQuads(getMaterial(), quads_, transform);
}

// Shows the whole texture again and, unless the blend is additive, chooses it anew for the
// texture's alpha. A blend from setBlendFunc therefore has to be set afterwards.
void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    picture_ = FrameGeometry::whole(texture);
    if (!isBlendAdditive()) setBlendAdditive(false);
}

void ParticleSystem::setDisplayFrame(SpriteFrame* frame) {
    // Goes first, because setTexture resets picture_ to the whole texture.
    setTexture(frame->getTexture());
    picture_ = frame->getGeometry();
}

void ParticleSystem::setBlendAdditive(bool additive) {
    const bool premultiplied = texture_ && texture_->hasPremultipliedAlpha();
    blend_ = additive ? kBlendAdditive : premultiplied ? kBlendPremultiplied : kBlendStraightAlpha;
}

}  // namespace vantor2d
