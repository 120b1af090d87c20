#include "Camera/CameraMovementManager.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void CameraMovementManager::Update() { ProcessZoom(); }

void CameraMovementManager::ProcessZoom() {
    // The magnitude is in canvas units, so one unit of deflection already counts as full input.
    const float wanted = zoomIdle + (zoomMoving - zoomIdle) * engine::Mathf::Clamp01(InputMagnitude());
    const float size = virtualCamera->m_Lens.orthographicSize;
    virtualCamera->m_Lens.orthographicSize =
        size + (wanted - size) * engine::Mathf::Clamp01(zoomSpeed * engine::Time::deltaTime());
}
