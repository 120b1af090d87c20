/*
 * Runs a tent from its save record: a delivery raises a queue count, the frame update counts a
 * timer down and turns queued potions into placed ones, and gathering removes the newest placed
 * one. The produced count doubles as the index of the next free spot, so the spots fill and empty
 * like a stack. Upgrades write new levels into the record, and prices and times are looked up from
 * those levels whenever they are needed.
 */
#include "Constructions/TentLogic.h"

#include <optional>
#include <string>

#include "Constructions/TentData.h"
#include "Game/GameManager.h"
#include "Helpers/HelperManager.h"
#include "Player/PlayerMovement.h"
#include "Potions/Potion.h"
#include "Settings/UpgradeTable.h"
#include "Utils/TextFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
constexpr const char* PRICE_TABLE = "PotionPriceUpgrades";
constexpr const char* TIME_TABLE = "PotionBrewingTimeUpgrades";
}  // namespace

// ---- values by level, read afresh from the save record at every access ----

int TentLogic::PotionPrice() const {
    return UpgradeTable::Current(tentSettings->PotionPriceUpgrades, tentData->PotionPriceUpgradeLevel(), *tentSettings,
                                 PRICE_TABLE, priceLevelWarned)
        .PotionPrice;
}
float TentLogic::BrewingTime() const {
    return UpgradeTable::Current(tentSettings->PotionBrewingTimeUpgrades, tentData->BrewingTimeUpgradeLevel(),
                                 *tentSettings, TIME_TABLE, timeLevelWarned)
        .BrewingTime;
}
int TentLogic::NextUpgradePotionPrice() const {
    return UpgradeTable::At(tentSettings->PotionPriceUpgrades, tentData->PotionPriceUpgradeLevel() + 1, PRICE_TABLE)
        .PotionPrice;
}
float TentLogic::NextUpgradeBrewingTime() const {
    return UpgradeTable::At(tentSettings->PotionBrewingTimeUpgrades, tentData->BrewingTimeUpgradeLevel() + 1,
                            TIME_TABLE)
        .BrewingTime;
}
// Reads the row one above the current level: at level 0 this is row 1, whose PriceForUpgrade is
// the cost of reaching level 1.
int TentLogic::NextUpgradePotionPricesPrice() const {
    return UpgradeTable::At(tentSettings->PotionPriceUpgrades, tentData->PotionPriceUpgradeLevel() + 1, PRICE_TABLE)
        .PriceForUpgrade;
}
int TentLogic::NextUpgradeBrewingTimePrice() const {
    return UpgradeTable::At(tentSettings->PotionBrewingTimeUpgrades, tentData->BrewingTimeUpgradeLevel() + 1,
                            TIME_TABLE)
        .PriceForUpgrade;
}
bool TentLogic::IsNextPotionPriceUpgradeAvailable() const {
    return UpgradeTable::HasNext(tentSettings->PotionPriceUpgrades, tentData->PotionPriceUpgradeLevel());
}
bool TentLogic::IsNextBrewingTimeUpgradeAvailable() const {
    return UpgradeTable::HasNext(tentSettings->PotionBrewingTimeUpgrades, tentData->BrewingTimeUpgradeLevel());
}

// ---- lifecycle ----

void TentLogic::Awake() {
    // Has to come first, because PotionPrice and BrewingTime below dereference tentData.
    InitializeTentSave();
    UpdateGlobalPotionPrice();
    // Starts with a full brewing time; left at zero, the first ordered potion would appear at
    // once.
    potionCreationTimer = BrewingTime();
    SetPotionsToProduceText();
    AddListeners();
}

void TentLogic::OnDestroy() { RemoveListeners(); }

void TentLogic::InitializeTentSave() {
    auto& tents = GameManager::SaveData().AllTentsData().TentsData();
    tentData = tents.Find(tentId);
    // A tent without a record starts on row 0 of both tables. tentData points at the record inside
    // the save data, so later level changes land there directly.
    if (!tentData) tentData = &tents.Add(tentId, std::make_unique<TentData>(0, 0));
}

void TentLogic::UpdateGlobalPotionPrice() {
    // Not saved here: it reaches the disk with the next save of the session.
    IGlobalPotionPriceData& prices = GameManager::SaveData().GlobalPotionPriceData();
    // Overwrites the price of this tent's own kind and leaves the other kind's price alone.
    switch (potionEssenceType) {
        case EssenceType::Purple: prices.SetPurplePotionPrice(PotionPrice()); break;
        case EssenceType::Orange: prices.SetOrangePotionPrice(PotionPrice()); break;
    }
}

bool TentLogic::IsReady() const { return readyState && readyState->activeInHierarchy(); }

// ---- brewing ----

void TentLogic::Update() {
    if (!IsReady()) return;  // the gate freezes the fill, the cauldrons and the timer
    // When the timer has run out, the fill keeps its last value for this frame, and production
    // below restarts the timer.
    if (potionCreationTimer > 0) SetPotionImageFill();
    // Both cauldrons are set before production runs, so after the last queued potion is placed
    // they switch on the next ready frame.
    activeCauldron->SetActive(potionsToProduce > 0);
    inactiveCauldron->SetActive(potionsToProduce <= 0);
    ProcessPotionProduction();
}

// With a brewing time of 4 and 1 second left the fill is 0.75. If an upgrade cuts the time to 2
// while 3 seconds are left, the result is -0.5.
void TentLogic::SetPotionImageFill() {
    // Not clamped here: the image holds its fill amount within 0 to 1.
    potionProductionFill->SetFillAmount(1 - potionCreationTimer / BrewingTime());
}

// An empty queue stops the timer where it stands. The restart assigns the full time instead of
// adding it, so any overshoot is dropped and one long frame yields at most one potion.
void TentLogic::ProcessPotionProduction() {
    if (potionsToProduce <= 0) return;
    if (potionCreationTimer <= 0) {
        potionCreationTimer = BrewingTime();
        ProducePotion();
    }
    potionCreationTimer -= engine::Time::deltaTime();
}

void TentLogic::ProducePotion() {
    // The index stays in range because orders are accepted only while produced plus queued is
    // below the number of spots: with 3 spots, 1 produced and 2 queued, another order is refused.
    engine::Transform& spot = *potionSpots.at(static_cast<std::size_t>(producedPotions));
    Potion::Place(potionPrefab, spot).SetEssenceType(potionEssenceType);
    // One potion moves from the queue to the spots, so the sum that HasFreeSpot tests does not
    // change here; only gathering lowers it.
    producedPotions += 1;
    potionsToProduce -= 1;
    SetPotionsToProduceText();
}

void TentLogic::SetPotionsToProduceText() { potionsToProduceText->SetText(TextFormat::Integer(potionsToProduce)); }

// ---- exchanges ----

bool TentLogic::TryInitiateOnePotionProduction() {
    if (!IsReady()) return false;
    if (!HasFreeSpot()) return false;
    potionsToProduce += 1;
    SetPotionsToProduceText();
    return true;
}

bool TentLogic::TryInitiateOnePotionGathering(engine::Vector3& destroyedPotionPosition) {
    // Cleared up front, so a false return leaves zero and not a position from an earlier call.
    destroyedPotionPosition = engine::Vector3::zero();
    if (!IsReady() || producedPotions <= 0) return false;
    const std::optional<engine::Vector3> removedAt = RemovePotion();
    // Lowered only after RemovePotion, which uses the old count to find the newest spot: with 3
    // produced it looks at index 2.
    producedPotions -= 1;
    // A spot whose potion went some other way hands nothing out; it is free again all the same.
    if (!removedAt) return false;
    destroyedPotionPosition = *removedAt;
    HelperManager::CallTentGathered();
    return true;
}

std::optional<engine::Vector3> TentLogic::RemovePotion() {
    engine::Transform& spot = *potionSpots.at(static_cast<std::size_t>(producedPotions - 1));
    Potion* potion = spot.GetComponentInChildren<Potion>(true);
    if (!potion) {
        engine::Log::Warning("TentLogic on '" + gameObject().name() + "': spot " + std::to_string(producedPotions - 1) +
                             " holds no potion");
        return std::nullopt;
    }
    // The position is copied before Destroy, while the potion is still there to be asked.
    const engine::Vector3 position = potion->transform().position();
    engine::Destroy(potion->gameObject());
    return position;
}

// ---- upgrades ----

void TentLogic::UpgradePotionPrice() {
    // The level goes up first, so that the shared price and the listeners of OnUpgradeTent read
    // the new row.
    tentData->SetPotionPriceUpgradeLevel(tentData->PotionPriceUpgradeLevel() + 1);
    UpdateGlobalPotionPrice();
    OnUpgradeTent.Invoke();
}

void TentLogic::UpgradeBrewingTime() {
    // The running timer is left alone: the potion under way keeps its time.
    tentData->SetBrewingTimeUpgradeLevel(tentData->BrewingTimeUpgradeLevel() + 1);
    OnUpgradeTent.Invoke();
}

// ---- upgrade area ----

void TentLogic::HandleUpgradeAreaEnter(engine::Collider2D& obj) {
    // Colliders on objects without a PlayerMovement are ignored, so other visitors do not open the
    // screen.
    if (obj.gameObject().GetComponent<PlayerMovement>() && !OnUpgradeScreenCalled.Empty())
        OnUpgradeScreenCalled.Raise(*this);
}

void TentLogic::HandleUpgradeAreaExit(engine::Collider2D& obj) {
    if (obj.gameObject().GetComponent<PlayerMovement>() && !OnUpgradeScreenDismissed.Empty())
        OnUpgradeScreenDismissed.Raise(*this);
}

void TentLogic::AddListeners() {
    upgradeArea->OnInteractionEnter.Add(this, &TentLogic::HandleUpgradeAreaEnter);
    upgradeArea->OnInteractionExit.Add(this, &TentLogic::HandleUpgradeAreaExit);
}

void TentLogic::RemoveListeners() {
    // The reference can be empty by now if the area was destroyed before the tent, hence the test.
    if (InteractionTrigger2D* area = upgradeArea.get()) {
        area->OnInteractionEnter.Remove(this, &TentLogic::HandleUpgradeAreaEnter);
        area->OnInteractionExit.Remove(this, &TentLogic::HandleUpgradeAreaExit);
    }
}
