#pragma once
#include "engine/core/Object.h"

// Marks a collider's object as an enemy area: the wand shows itself inside one.
class EnemyArea : public engine::Behaviour {};
