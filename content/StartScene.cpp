/*
 * Builds the splash screen as one overlay canvas whose backdrop, logo, title and progress bar hang
 * under a single root. Settings load first, and if that fails nothing is created. The loader added
 * last receives the next scene's name and the canvas group, slider and percent text made before
 * it.
 */
#include "StartScene.h"

#include "Kit.h"
#include "LevelScene.h"
#include "LevelSettings.h"
#include "Misc/SplashLoader/SplashLoader.h"
#include "Visuals.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

namespace content {

void BuildStartScene(engine::Scene&, const engine::SceneLoadContext&) {
    using engine::Vector2;
    // At once, before the splash: a broken settings file stops the game here with its name and field.
    if (!LoadSettingsOrHalt()) return;
    engine::GameObject& root = engine::GameObject::Create("Splash");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.referenceResolution = {1080, 1920};
    canvas.sortingOrder = 100;  // over the level's screens while it fades out
    // On the root, so one alpha value fades the whole splash together.
    auto& group = root.AddComponent<engine::CanvasGroup>();
    engine::Transform& c = root.transform();

    // A night-purple backdrop with a warm glow behind the bottle.
    kit::AddImage(kit::UiFill("Backdrop", c).gameObject(), "white", {0.16f, 0.11f, 0.24f, 1}, true);
    // Created after the backdrop and before the logo so that it paints between them. It shares the
    // logo's centre, and at 900 wide against 450 it reaches 225 units past each side.
    kit::AddImage(kit::UiNode("Glow", c, {0.5f, 0.5f}, {0, 230}, {900, 900}).gameObject(), "particle_soft",
                  {1.0f, 0.62f, 0.3f, 0.35f});
    kit::AddImage(kit::UiNode("Logo", c, {0.5f, 0.5f}, {0, 230}, {450, 540}).gameObject(), "logo_potion");
    kit::AddText(kit::UiNode("Title", c, {0.5f, 0.5f}, {0, -170}, {1000, 160}).gameObject(), "Potion Shop", 120,
                 kit::palette::Gold);
    kit::AddText(kit::UiNode("Tagline", c, {0.5f, 0.5f}, {0, -270}, {1000, 70}).gameObject(), "Brew. Stock. Sell.", 46,
                 kit::palette::Cream, engine::TextAnchor::MiddleCenter, false);

    auto& bar = kit::UiNode("Progress", c, {0.5f, 0.5f}, {0, -520}, {720, 56});
    kit::AddImage(bar.gameObject(), "ui_bar_bg");
    auto& slider = bar.gameObject().AddComponent<engine::Slider>();
    auto& fill = kit::UiFill("Fill", bar.transform(), 6);
    auto& fillImage = kit::AddImage(fill.gameObject(), "ui_bar_fill", kit::palette::Gold);
    slider.fillRect = fill;
    auto& hider = bar.gameObject().AddComponent<EmptyBarHider>();
    hider.slider = slider;
    hider.fill = fillImage;
    // The range is set before the value; the start at 0 matches the "0%" text below.
    slider.SetRange(0, 1);
    slider.SetValue(0);
    // At 80 high around -610 its top is at -570, 22 units under the bar's lower edge at -548.
    auto& percent = kit::AddText(kit::UiNode("Percent", c, {0.5f, 0.5f}, {0, -610}, {400, 80}).gameObject(), "0%", 48,
                                 kit::palette::Cream);

    auto& loader = root.AddComponent<SplashLoader>();
    loader.sceneToLoad = LEVEL_SCENE;
    loader.canvasGroup = group;
    loader.progressBar = slider;
    loader.percentText = percent;
}

}  // namespace content
