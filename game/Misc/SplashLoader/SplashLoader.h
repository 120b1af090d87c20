#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// The start scene's splash: fades its canvas in, loads the game scene in the background with the
// progress on a bar and as a whole percentage, keeps the splash up for a minimum time of real time,
// lets the game scene take over and fades out. Its object survives the scene switch and stays,
// invisible and letting pointers through, for the rest of the run.
class SplashLoader : public engine::Behaviour {
public:
    // Editor data
    std::string sceneToLoad = "LevelScene";
    engine::Ref<engine::CanvasGroup> canvasGroup;  // required
    engine::Ref<engine::Slider> progressBar;        // optional, range 0..1
    engine::Ref<engine::Text> percentText;          // optional
    float minSplashSeconds = 1.25f;  // real seconds from the end of the fade-in to the activation
    float fadeInSeconds = 0.35f;     // unscaled seconds
    float fadeOutSeconds = 0.25f;    // unscaled seconds
    bool autoStart = true;

    // The whole sequence; started by the loader itself before its first frame when autoStart is on.
    engine::Routine Run();

    void Awake() override;
    void Start() override;

private:
    void UpdateProgress(float normalized);
    engine::Routine FadeCanvas(float from, float to, float duration);
};
