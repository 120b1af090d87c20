#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Constructions/CashierLogic.h"
#include "Constructions/ShelfLogic.h"
#include "Game/GameManager.h"
#include "Game/SavingManager.h"
#include "LevelFixture.h"
#include "LevelLayout.h"
#include "NPCs/BuyerAI.h"
#include "NPCs/BuyerSpawner.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Triggers/InteractionTrigger2D.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::FindObjectOfType;
using engine::FindObjectsOfType;
using engine::Vector2;
using engine::Vector3;

// The shop at its busiest: the buyer cap at its last level (9), the purple shelf restocked every 1.5 s,
// four minutes of play in fixed frames, the buyers looked at every quarter second.
class BuyerCrowd : public LevelFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kRestock = 1.5f;
    static constexpr float kPlay = 240;
    static constexpr float kNear = 1.5f;  // along the path: a buyer this close to its point is in its crowd

    void SetUp() override {
        LevelFixture::SetUp();
        {
            auto store = SavingManager::CreateGameSavingSystem();
            IGameSaveData& data = GameSaveDataFactory::CreateGameSaveData(*store);
            data.SetHasSeenHowToPlayScreen(true);
            data.SetHelperIndex(4);
            data.BuyerSpawningData().SetSpawningCapUpgradeLevel(6);
            store->Save();
        }
        BootLevel();
    }

    struct Mark {
        Vector2 min, max;
        bool Holds(Vector2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
    };
    // The floor marks that sell something: upgrade rugs and price pads, the player's triggers on boxes
    // (all but the spot behind the counter, where the player serves; the player's own detector is round).
    static std::vector<Mark> Marks() {
        std::vector<Mark> out;
        const auto* cashier = FindObjectOfType<CashierLogic>();
        for (auto* trigger : FindObjectsOfType<InteractionTrigger2D>(true)) {
            auto* box = trigger->GetComponent<engine::BoxCollider2D>();
            if (!box || (cashier && trigger == cashier->cashierTrigger.get())) continue;
            const Vector3 p = box->transform().position();
            const Vector3 s = box->transform().lossyScale();
            const Vector2 c{p.x + box->offset().x * s.x, p.y + box->offset().y * s.y};
            const Vector2 half{box->size().x * std::fabs(s.x) / 2, box->size().y * std::fabs(s.y) / 2};
            out.push_back({c - half, c + half});
        }
        return out;
    }

    // One buyer on one step of its route: since when it has been close to that step's point without
    // standing there, that is, without having arrived (negative: it is not).
    struct Watch {
        engine::Ref<BuyerAI> buyer;
        BuyerState state;
        int point;
        float nearSince = -1;
    };

    struct Round {
        int cap = 0;
        int sales = 0;
        float longestNear = 0;  // the longest time a buyer jostled close to its point without arriving
        float closestWaiting = std::numeric_limits<float>::infinity();  // between two buyers standing still
        int onMarks = 0;        // looks that found a buyer's feet on a rug or a price pad
    };

    Round Play() {
        Round round;
        auto* spawner = FindObjectOfType<BuyerSpawner>();
        ShelfLogic* shelf = nullptr;
        for (ShelfLogic* s : FindObjectsOfType<ShelfLogic>())
            if (s->PotionEssenceType() == EssenceType::Purple) shelf = s;
        if (!spawner || !shelf) {
            ADD_FAILURE() << "the level has its spawner and its purple shelf";
            return round;
        }
        const std::vector<Mark> marks = Marks();
        EXPECT_GE(marks.size(), 4u) << "the rugs and pads of the shop";
        eng->Step(kFrame);  // the spawner reads its save record in its Start
        round.cap = spawner->SpawningCap();
        const int soldBefore = GameManager::SaveData().PlayerTotalJuiceSellAnalytics();
        std::vector<Watch> watched;
        const int frames = static_cast<int>(kPlay / kFrame + 0.5f);
        const int restockEvery = static_cast<int>(kRestock / kFrame + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % restockEvery == 0) shelf->TryInitiateOnePotionProduction();
            eng->Step(kFrame);
            if (frame % 15 != 0) continue;
            const float now = static_cast<float>(frame + 1) * kFrame;
            std::erase_if(watched, [](const Watch& w) { return !w.buyer; });
            const std::vector<BuyerAI*> buyers = FindObjectsOfType<BuyerAI>();
            for (BuyerAI* b : buyers)
                if (std::none_of(watched.begin(), watched.end(), [b](const Watch& w) { return w.buyer.get() == b; }))
                    watched.push_back({b, b->State(), b->CurrentPointIndex()});
            for (Watch& w : watched) {
                BuyerAI& b = *w.buyer;
                if (b.State() != w.state || b.CurrentPointIndex() != w.point) w = {&b, b.State(), b.CurrentPointIndex()};
                const engine::NavMeshAgent& agent = *b.navMeshAgent;
                if (agent.isStopped() || agent.remainingDistance() >= kNear)
                    w.nearSince = -1;
                else if (w.nearSince < 0)
                    w.nearSince = now;
                else
                    round.longestNear = std::max(round.longestNear, now - w.nearSince);
            }
            for (std::size_t i = 0; i < buyers.size(); ++i) {
                const Vector3 p = buyers[i]->transform().position();
                for (const Mark& m : marks) round.onMarks += m.Holds({p.x, p.y}) ? 1 : 0;
                if (!buyers[i]->navMeshAgent->isStopped()) continue;
                for (std::size_t j = i + 1; j < buyers.size(); ++j)
                    if (buyers[j]->navMeshAgent->isStopped())
                        round.closestWaiting =
                            std::min(round.closestWaiting, Vector3::Distance(p, buyers[j]->transform().position()));
            }
        }
        round.sales = GameManager::SaveData().PlayerTotalJuiceSellAnalytics() - soldBefore;
        return round;
    }
};

// A full shop keeps selling: buyers that crowd round the shelf's point or the counter's count as arrived
// there, so none of them jostles on near the counter for minutes while the others wait behind it. The
// cashier takes 3 s a sale, so the shop sells about one potion every 4 to 5 s. The buyers waiting at one
// point stand a little apart, and none of them ever stands on a rug or a price pad.
TEST_F(BuyerCrowd, AtTheBuyerCapTheShopKeepsSellingTidilyAndNoBuyerWaitsForLong) {
    const Round round = Play();
    EXPECT_EQ(round.cap, 9);
    EXPECT_GE(round.sales, 47) << "in " << kPlay << " s";
    EXPECT_LE(round.longestNear, 15) << "seconds a buyer jostled near its point without arriving";
    EXPECT_GE(round.closestWaiting, 2 * content::layout::BUYER_RADIUS + 0.1f);
    EXPECT_EQ(round.onMarks, 0);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

}  // namespace
