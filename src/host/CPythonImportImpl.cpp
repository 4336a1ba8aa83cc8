/*
 * Builds the Python modules through which game scripts reach the engine. Each method fills modules
 * with types or constants and embeds them, giving the parent's dotted path and the short name
 * within it. The order of the calls matters: RegisterObjects embeds vantor2d, which modules of
 * later methods name as their parent, and RegisterPlatform needs vantor2d.vx as well. Nothing is
 * kept in the C++ object here.
 */
#include "host/CPythonImportImpl.h"

#include "BuildSettings.h"
#include "host/Output.h"
#include "host/binding/CPyModule.h"

namespace vantor2dpython {

void CPythonImportImpl::RegisterObjects() {
    CPyModule module("vantor2d", "A python wrapper for vantor2d-x");
    // The list is settled at compile time, so a new binding has to be named in one of these lists
    // before its module offers it.
    module.addTypes<
        CPyRGBAProtocol, CPyBlendProtocol, CPyTextureProtocol, CPyTouchDelegate, CPyAccelerometerDelegate,
        CPyKeypadDelegate, CPyOutput, CPyDirector, CPyRef, CPyNode, CPyNodeGrid, CPyScene, CPyLayer, CPyScale9Sprite,
        CPyGLView, CPyTimer, CPyAction, CPyFiniteTimeAction, CPySpeed, CPyFollow, CPyActionInterval, CPySequence,
        CPyRepeat, CPyRepeatForever, CPySpawn, CPyRotateTo, CPyRotateBy, CPyMoveBy, CPyMoveTo, CPySkewTo, CPySkewBy,
        CPyJumpBy, CPyJumpTo, CPyBezierBy, CPyBezierTo, CPyScaleTo, CPyScaleBy, CPyBlink, CPyFadeIn, CPyFadeOut,
        CPyFadeTo, CPyTintBy, CPyTintTo, CPyDelayTime, CPyAnimation, CPyAnimate, CPyTargetedAction, CPyActionInstant,
        CPyShow, CPyHide, CPyToggleVisibility, CPyRemoveSelf, CPyFlipX, CPyFlipY, CPyPlace, CPyCallFunc, CPyTouch,
        CPyVec2, CPyVec3, CPySize, CPyRect, CPyColor3B, CPyColor4B, CPyColor4F, CPyTex2F, CPyBlendFunc, CPyTexParams,
        CPyQuad2, CPyQuad3, CPyV2F_C4B_T2F, CPyV2F_C4F_T2F, CPyV3F_C4B_T2F, CPyV2F_C4B_T2F_Quad, CPyV3F_C4B_T2F_Quad,
        CPyV2F_C4F_T2F_Quad, CPyT2F_Quad, CPyAnimationCache, CPySpriteFrameCache, CPyTextureCache, CPyFileUtils,
        CPyZipUtils, CPyActionEase, CPyEaseRateAction, CPyEaseIn, CPyEaseOut, CPyEaseInOut, CPyEaseExponentialIn,
        CPyEaseExponentialOut, CPyEaseExponentialInOut, CPyEaseSineIn, CPyEaseSineOut, CPyEaseSineInOut, CPyEaseElastic,
        CPyEaseElasticIn, CPyEaseElasticOut, CPyEaseElasticInOut, CPyEaseBounce, CPyEaseBounceIn, CPyEaseBounceOut,
        CPyEaseBounceInOut, CPyEaseBackIn, CPyEaseBackOut, CPyEaseBackInOut, CPyProgressTo, CPyProgressFromTo,
        CPyPointArray, CPyCardinalSplineTo, CPyCardinalSplineBy, CPyCatmullRomTo, CPyCatmullRomBy, CPyOrbitCamera,
        CPyThreadGroup, CPySqlite, CPyHttpClient, CPyHttpRequest, CPyHttpResponse, CPyXxtea, CPyDownLoader,
        CPyScheduler>();
    // Taken from the build settings, so scripts see the same value as C++ code that reads
    // kVersion.
    module.addConstant("VERSION", kestar::settings::kVersion);
    // The root passes its own name as parent and as name, whereas VantorSonara below passes null
    // for both.
    module.Embed("vantor2d", "vantor2d");
    // Comes after CPyOutput has been added and the module embedded. What Python prints before this
    // call does not go through the redirection.
    redirectStandardStreams();
}

void CPythonImportImpl::RegisterVxObjects() {
    CPyModule vx("vantor2d.vx", "A python wrapper for vantor2d-x vx");
    vx.addTypes<CPyLayerColor, CPyLayerGradient, CPyLayerMultiplex, CPyImage, CPySprite, CPyTexture2D, CPyTextureAtlas,
                CPySpriteFrame, CPySpriteBatchNode, CPyTMXTiledMap, CPyTMXLayer, CPyFastTMXTiledMap, CPyFastTMXLayer,
                CPyRenderTexture, CPyCamera, CPyDrawNode, CPyTMXObjectGroup, CPyParticleSystem, CPyParticleSystemQuad,
                CPyParticleFire, CPyParticleFireworks, CPyParticleSun, CPyParticleGalaxy, CPyParticleFlower,
                CPyParticleMeteor, CPyParticleSpiral, CPyParticleExplosion, CPyParticleSmoke, CPyParticleSnow,
                CPyParticleRain, CPyMotionStreak, CPyEventDispatcher, CPyEventListener, CPyEventListenerTouchOneByOne,
                CPyClippingNode>();
    // Has to come before CameraFlag, which names vantor2d.vx as its parent.
    vx.Embed("vantor2d", "vx");

    CPyModule flags("vantor2d.vx.CameraFlag", "A python wrapper for vantor2d-x vx.CameraFlag");
    // Each value is a single bit, so flags can be joined with a bitwise or: USER1 and USER3 give 1
    // | 8 = 9. From USER2 on the value is 1 << n, so USER2 is 4 and USER8 is 256, and none of the
    // names stands for 2.
    flags.addConstants({{"USER1", 1},
                        {"USER2", 4},
                        {"USER3", 8},
                        {"USER4", 16},
                        {"USER5", 32},
                        {"USER6", 64},
                        {"USER7", 128},
                        {"USER8", 256}});
    flags.Embed("vantor2d.vx", "CameraFlag");

    CPyModule vxs("vantor2d.vxs", "A python wrapper for vantor2d-x vxs");
    vxs.addTypes<CPyActionTimeline>();
    vxs.Embed("vantor2d", "vxs");

    // Embedded with no types or constants added, so the name vantor2d.zq exists for scripts that
    // import it.
    CPyModule("vantor2d.zq", "A python wrapper for vantor2d-x zq").Embed("vantor2d", "zq");

    CPyModule ac("vantor2d.ac", "A python wrapper for vantor2d-x Action");
    ac.addTypes<CPyUniformBezierBy, CPyShake, CPyFallOffShake, CPyFlipX3D, CPyFlipY3D>();
    ac.Embed("vantor2d", "ac");
}

// Must run after RegisterVxObjects, which embeds the parent module vantor2d.vx.
void CPythonImportImpl::RegisterPlatform() {
    CPyModule flags("vantor2d.vx.PlatformFlag", "A python wrapper for vantor2d-x vx.CameraFlag");
    // A script finds its platform by comparing the target with the other three. The target is the
    // fixed number 2, so it equals VX_PLATFORM_ANDROID, and comparisons with VX_PLATFORM_IOS (1)
    // and VX_PLATFORM_WIN32 (3) come out false.
    flags.addConstants(
        {{"VX_TARGET_PLATFORM", 2}, {"VX_PLATFORM_ANDROID", 2}, {"VX_PLATFORM_IOS", 1}, {"VX_PLATFORM_WIN32", 3}});
    flags.Embed("vantor2d.vx", "PlatformFlag");
}

void CPythonImportImpl::RegisterUiObjects() {
    CPyModule ui("vantor2d.ui", "A python wrapper for vantor2d-x ui");
    ui.addTypes<CPyUIWidget, CPyLayout, CPyLayoutColor, CPyUILayer, CPyUIButton, CPyUIText, CPyUITextAtlas,
                CPyUIImageView, CPyUITextField, CPyUIHelper, CPyUIScrollView, CPyUISlider, CPyVSLoader, CPyLoadingBar,
                CPyUIPageView, CPyUIListView, CPyUIEditBox, CPyEditBoxDelegate, CPyUICursorTextField, CPyUIWebView,
                CPyUIVideoPlayer>();
    // These sit on the module itself, so a script writes vantor2d.ui.LOCAL, with no flag module
    // between as for CameraFlag.
    ui.addConstants({{"LOCAL", 0}, {"PLIST", 1}});
    ui.Embed("vantor2d", "ui");
}

void CPythonImportImpl::RegisterSonaraObjects() {
    CPyModule sonara("VantorSonara", "A python wrapper for vantor2d-x VantorSonara");
    sonara.addTypes<CPySimpleAudioEngine, CPyAudioEngine, CPyFmodAudioEngine>();
    // Without a parent the module stands at the top level, and scripts import it as VantorSonara.
    // It has to be there before AudioBgState is embedded under it.
    sonara.Embed(nullptr, nullptr);

    CPyModule states("VantorSonara.AudioBgState", "A python wrapper for vantor2d-x VantorSonara.AudioBgState");
    // These are plain numbers and not bits to be joined: PAUSED | RESUME would be 1 | 2 = 3, the
    // same as STOP.
    states.addConstants({{"PLAY", 0}, {"PAUSED", 1}, {"RESUME", 2}, {"STOP", 3}});
    states.Embed("VantorSonara", "AudioBgState");
}

void CPythonImportImpl::RegisterExtensionObjects() {
    CPyModule ext("vantor2d.ext", "A python wrapper for vantor2d-x extension");
    ext.addTypes<CPyNetwork, CPySmartCSV>();
    // The second argument is the name within the parent, so scripts reach both types under
    // vantor2d.ext.
    ext.Embed("vantor2d", "ext");
}

// Gives the scene transitions a module of their own, apart from the scenes and actions in
// vantor2d, under which it is embedded.
void CPythonImportImpl::RegisterTransitionObjects() {
    CPyModule transition("vantor2d.transition", "A python wrapper for vantor2d-x transition");
    transition
        .addTypes<CPyTransitionEaseScene, CPyTransitionScene, CPyTransitionSceneOriented, CPyTransitionRotoZoom,
                  CPyTransitionJumpZoom, CPyTransitionMoveInL, CPyTransitionMoveInR, CPyTransitionMoveInT,
                  CPyTransitionMoveInB, CPyTransitionSlideInL, CPyTransitionSlideInR, CPyTransitionSlideInT,
                  CPyTransitionSlideInB, CPyTransitionShrinkGrow, CPyTransitionFlipX, CPyTransitionFlipY,
                  CPyTransitionFlipAngular, CPyTransitionZoomFlipX, CPyTransitionZoomFlipY,
                  CPyTransitionZoomFlipAngular, CPyTransitionFade, CPyTransitionCrossFade, CPyTransitionTurnOffTiles,
                  CPyTransitionSplitCols, CPyTransitionSplitRows, CPyTransitionFadeTR, CPyTransitionFadeBL,
                  CPyTransitionFadeUp, CPyTransitionFadeDown, CPyTransitionPageTurn, CPyTransitionProgress,
                  CPyTransitionProgressRadialCCW, CPyTransitionProgressRadialCW, CPyTransitionProgressHorizontal,
                  CPyTransitionProgressVertical, CPyTransitionProgressInOut, CPyTransitionProgressOutIn>();
    transition.Embed("vantor2d", "transition");
}

}  // namespace vantor2dpython
