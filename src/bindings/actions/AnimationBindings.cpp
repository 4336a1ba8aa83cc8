/*
 * Lets scripts build an Animation from a sequence of frames and play it with an Animate action.
 * makeAnimation parses its arguments itself, since its frames may be of two kinds, while Animate
 * uses an ordinary typed factory. Both frame helpers filter the items by type and skip what does
 * not fit. The constructor tries one helper after the other, but the Frames setter uses only the
 * first.
 */
#include "bindings/actions/ActionRecord.h"
#include "engine/actions/SpriteActions.h"
#include "engine/base/Log.h"

namespace vantor2dpython {
namespace {

using AnimationArgument = Instance<CPyAnimation, Animation>;

// Keeps the items' order. Items that do not unwrap to an AnimationFrame are dropped without an
// error, so the result may be shorter than the input or empty.
Animation::Frames animationFramesIn(const std::vector<PyRef>& items) {
    Animation::Frames frames;
    for (const PyRef& item : items) {
        if (auto frame = unwrap<AnimationFrame>(item.get())) frames.push_back(std::move(frame));
    }
    return frames;
}

Animation::Frames spriteFramesIn(const std::vector<PyRef>& items) {
    Animation::Frames frames;
    for (const PyRef& item : items) {
        // An Animation holds AnimationFrame objects, so each sprite frame is put into a new one.
        if (const auto frame = unwrap<SpriteFrame>(item.get())) frames.push_back(makeRef<AnimationFrame>(*frame));
    }
    return frames;
}

// Sprite frames count only where there is no animation frame among the items.
RefPtr<Ref> makeAnimation(Arguments arguments) {
    // All three arguments may be left out, and parsing leaves the variable of an absent one
    // untouched. These initial values are therefore the defaults: no frames, a delay of 0 and one
    // loop.
    PyObject* sequence = nullptr;
    float delay = 0;
    unsigned loops = 1;
    try {
        arguments.parse(&sequence, &delay, &loops);
    } catch (const PythonError&) {
        log("Failed to Animation sprit");
        // Logged and then passed on, so the script still gets the Python error that the parse
        // raised.
        throw;
    }
    // An absent sequence gives an empty Animation, to which frames can be added later. A sequence
    // without usable items is a different case and ends in null below.
    if (!sequence) return makeRef<Animation>();
    const std::vector<PyRef> items = itemsOf(sequence);
    Animation::Frames frames = animationFramesIn(items);
    // The second pass runs only if the first found nothing. One animation frame and two sprite
    // frames give an animation of one frame; two sprite frames alone give two.
    if (frames.empty()) frames = spriteFramesIn(items);
    // Null leaves the record without an engine object, as initWith stores only a result that
    // exists.
    return frames.empty() ? nullptr : makeRef<Animation>(std::move(frames), delay, loops);
}

RefPtr<Ref> makeAnimate(const AnimationArgument& animation) {
    return makeRef<Animate>(*animation);
}

}  // namespace

struct CPyAnimation : EngineRecord<Animation> {
    static constexpr auto kCastError = "Failed to cast internal object to type Animation *";
    static constexpr auto __init__ = kInitWith<makeAnimation>;
    // The form stands for an object, a float and an unsigned int, all optional because of the
    // leading bar. It has to match the types and order of the pointers that makeAnimation passes
    // to parse.
    static constexpr MemberOptions kInitOptions{.keywords{"frames", "delay", "loops"}, .form = "|OfI"};

    static void addSpriteFrame_Callable(Animation& animation, const Instance<CPySpriteFrame, SpriteFrame>& frame) {
        animation.addSpriteFrame(frame.get());
    }
    static constexpr auto addSpriteFrameWithFile_Callable = &Animation::addSpriteFrameWithFile;
    static void addSpriteFrameWithTexture_Callable(Animation& animation,
                                                   const Instance<CPyTexture2D, Texture2D>& texture, const Rect& rect) {
        animation.addSpriteFrameWithTexture(texture.get(), rect);
    }
    static PyRef clone_Callable(Animation& animation) { return bareNew<CPyAnimation>(animation.clone()); }

    static constexpr auto getter_TotalDelayUnits = &Animation::getTotalDelayUnits;
    static constexpr auto getter_Duration = &Animation::getDuration;
    static constexpr auto getter_DelayPerUnit = &Animation::getDelayPerUnit;
    static constexpr auto setter_DelayPerUnit = &Animation::setDelayPerUnit;
    static constexpr auto getter_RestoreOriginalFrame = &Animation::getRestoreOriginalFrame;
    static constexpr auto setter_RestoreOriginalFrame = &Animation::setRestoreOriginalFrame;
    static constexpr auto getter_Loops = &Animation::getLoops;
    static constexpr auto setter_Loops = &Animation::setLoops;

    // Builds a tuple, so a script changes the frames by assigning a new sequence and not by
    // editing this one. The records are of the general type CPyRef, yet the setter can still
    // unwrap them as animation frames.
    static PyRef getter_Frames(Animation& animation) {
        std::vector<PyRef> records;
        // Walks a copy of the frame list, so that the loop does not depend on the animation's own
        // list while Python objects are being created.
        for (const auto& frame : Animation::Frames(animation.getFrames())) records.push_back(bare<CPyRef>(frame.get()));
        return PyRef::checked(PyList_AsTuple(makeList(records).get()));
    }
    // Takes animation frames only, without the constructor's fallback to sprite frames. If none is
    // found, as with an empty sequence, the animation keeps the frames it has.
    static void setter_Frames(Animation& animation, PyObject* sequence) {
        Animation::Frames frames = animationFramesIn(itemsOf(sequence));
        if (!frames.empty()) animation.setFrames(std::move(frames));
    }
};

KESTAR_BIND(CPyAnimation) {
    KESTAR_METHODS(addSpriteFrame, addSpriteFrameWithFile, addSpriteFrameWithTexture, clone);
    KESTAR_PROPERTIES(TotalDelayUnits, Duration, DelayPerUnit, Frames, RestoreOriginalFrame, Loops);
}

struct CPyAnimate : EngineRecord<Animate> {
    static constexpr auto kCastError = "Failed to cast internal object to type Animate *";
    static constexpr auto __init__ = kInitWith<makeAnimate>;
    static constexpr MemberOptions kInitOptions{.keywords{"animation"}};

    static PyRef getter_Animation(Animate& action) { return bare<CPyAnimation>(action.getAnimation()); }
    static void setter_Animation(Animate& action, const AnimationArgument& animation) {
        action.setAnimation(animation.get());
    }
};

KESTAR_BIND(CPyAnimate) {
    KESTAR_PROPERTIES(Animation);
}

}  // namespace vantor2dpython
