#include "StartScene.h"

#include "LevelScene.h"
#include "engine/core/Object.h"

namespace content {
namespace {

// Loads the level as soon as the start scene runs.
class LevelLoader : public engine::Behaviour {
public:
    void Start() override { engine::SceneManager::LoadSceneAsync(LEVEL_SCENE); }
};

}  // namespace

void BuildStartScene(engine::Scene&, const engine::SceneLoadContext&) {
    engine::GameObject::Create("Loader").AddComponent<LevelLoader>();
}

}  // namespace content
