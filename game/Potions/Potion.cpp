/*
 * Makes a potion from a template: the template is checked before copying and the copy afterwards,
 * so the caller gets either a Potion or an exception.
 */
#include "Potions/Potion.h"

#include <stdexcept>
#include <string>

Potion& Potion::Place(const engine::Prefab* prefab, engine::Transform& spot) {
    if (!prefab) throw std::logic_error("No potion template is set for \"" + spot.gameObject().name() + "\"");
    engine::GameObject& copy = engine::Instantiate(*prefab, spot);
    Potion* potion = copy.GetComponent<Potion>();
    if (!potion) {
        engine::DestroyImmediate(&copy);
        throw std::logic_error("The potion template \"" + prefab->name + "\" carries no Potion");
    }
    return *potion;
}
