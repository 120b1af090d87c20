/*
 * Runs a Box2D world for 2D colliders and rigidbodies and reports trigger contacts to components.
 * A step copies changed transforms, shapes and filters into Box2D, tests the pairs Box2D skips,
 * steps, writes moved bodies back to their transforms, merges the current touches with the known
 * pairs and only then calls handlers. Components register when enabled; many later changes just
 * set a flag, stamp or epoch that the next Sync acts on. Pairs and touches are kept sorted by a
 * key of two collider ids, which the merge and the lookups depend on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Box2D side of one Rigidbody2D; outlives the component until the next step so colliders can move off it.
struct PhysicsBodyRecord {
    Rigidbody2D* owner = nullptr;  // null once the component is destroyed
    b2Body* body = nullptr;
    // False while the component is switched off; the Box2D body is then disabled but kept, so
    // switching on again does not rebuild it.
    bool active = false;
    // Poses as last exchanged, to tell code moves from simulation moves.
    Vector2 transformPosition;
    float transformAngle = 0;
    b2Vec2 bodyPosition{0, 0};
    float bodyAngle = 0;
    std::uint64_t exchangedAt = 0;  // Transform::lastChange() when the poses above were taken
    bool moving = false;  // a MovePosition velocity is applied for this step
    // Velocity from before a MovePosition, put back by WriteBack so the move leaves no lasting
    // speed.
    b2Vec2 savedVelocity{0, 0};
};

namespace {

// Heading of a rotation in the XY plane, in radians.
float Heading(const Quaternion& q) {
    // Turns the X axis and measures where it points, so the result lies between -pi and pi. Angles
    // read this way may differ by full turns from a body's own angle, which Box2D does not wrap.
    Vector3 v = q * Vector3(1, 0, 0);
    return std::atan2(v.y, v.x);
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Box2D asserts on polygons it cannot hull; such pieces are left out.
bool UsableShape(const ColliderShape& s) {
    if (s.kind == ColliderShape::Kind::Circle) return s.radius > b2_linearSlop && std::isfinite(s.center.x) && std::isfinite(s.center.y);
    if (s.count < 3 || s.count > b2_maxPolygonVertices) return false;
    // The sum gives twice the signed area, so corners may run either way round. Dividing it by the
    // longest side gives a triangle's height over that side, hence the test against the slop. With
    // Box2D's default slop of 0.005, the triangle (0,0), (10,0), (5,0.001) has area2 0.01, below
    // 0.05, and is left out.
    float area2 = 0, longest = 0;
    for (int i = 0; i < s.count; ++i) {
        Vector2 a = s.points[static_cast<std::size_t>(i)], b = s.points[static_cast<std::size_t>((i + 1) % s.count)];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
        float len = Vector2::Distance(a, b);
        if (len < b2_linearSlop) return false;
        longest = std::max(longest, len);
        area2 += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area2) > b2_linearSlop * longest;
}

// Fills one of the two outputs, by kind, and leaves the other untouched. Polygons must have passed
// UsableShape first: the point count has to fit the local array, and Set builds a hull from the
// points.
void ApplyShape(const ColliderShape& s, b2PolygonShape& poly, b2CircleShape& circle) {
    if (s.kind == ColliderShape::Kind::Circle) {
        circle.m_p = ToB2(s.center);
        circle.m_radius = s.radius;
        return;
    }
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < s.count; ++i) pts[i] = ToB2(s.points[static_cast<std::size_t>(i)]);
    poly.Set(pts, s.count);
}

// The smaller id goes in the upper half, so the order of the arguments does not matter: 7 and 3
// give (3 << 32) | 7, the same as 3 and 7. Sorting by this key sorts by lower id, then by higher
// id.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Whether anything that places `t` changed after `stamp`: a transform on its line to the root was
// moved, turned, scaled or reparented. From `scaleOnly` up, only scales and parents count (what is
// placed in a body's frame does not move with the body).
bool PlacementChanged(const Transform& t, std::uint64_t stamp, const Transform* scaleOnly = nullptr) {
    bool pose = true;
    for (const Transform* cur = &t; cur; cur = cur->parent()) {
        // Switched before the test, so the frame's own move is already ignored while its scale
        // still counts. The pointer is only compared, never followed.
        if (cur == scaleOnly) pose = false;
        if ((pose ? cur->changeStamp() : cur->scaleStamp()) > stamp) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- world

// Keeps the world's count of touching trigger contacts. Box2D calls it inside its step, with the world
// locked, and when fixtures go: it only counts, and the events go out after the step.
class PhysicsWorld::ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.RecordContact(contact, 1); }
    void EndContact(b2Contact* contact) override { world_.RecordContact(contact, -1); }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : engine_(&Engine::Current()),
      recorder_(std::make_unique<ContactRecorder>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // All bits set: at the start every layer meets every other.
    masks_.fill(0xFFFF);
    world_->SetContactListener(recorder_.get());
    // A sleeping body misses a collider switched on beside it: nothing sleeps.
    world_->SetAllowSleeping(false);
    // The hook captures this, so the destructor has to remove it before the world goes.
    hook_ = engine_->AddPhaseHook(FramePhase::FixedStep, kHookOrder, [this] { Simulate(Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_->RemovePhaseHook(hook_);
    world_->SetContactListener(nullptr);
    // Components that somehow outlive the world must not reach back into it.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixtures_.clear();
        c->staticBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (auto& rec : bodies_)
        if (rec->owner) {
            rec->owner->world_ = nullptr;
            rec->owner->record_ = nullptr;
        }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().System<PhysicsWorld>(); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) {
        Log::Error("IgnoreLayerCollision: layers must be within 0.." + std::to_string(kLayerCount - 1));
        return;
    }
    // Both layers' masks are changed, because a pair is accepted only when each side's mask holds
    // the other's bit. Ignoring layers 1 and 3 from the start state leaves 0xFFF7 for layer 1 and
    // 0xFFFD for layer 3.
    auto set = [ignore](std::uint16_t& mask, int bit) {
        auto flag = static_cast<std::uint16_t>(1u << bit);
        mask = ignore ? static_cast<std::uint16_t>(mask & ~flag) : static_cast<std::uint16_t>(mask | flag);
    };
    set(masks_[static_cast<std::size_t>(a)], b);
    set(masks_[static_cast<std::size_t>(b)], a);
    // Fixtures keep their old filter until the next Sync, which sees the new epoch, looks at all
    // colliders and lets SyncFilter update them.
    ++filterEpoch_;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (masks_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

// Gives exactly one set bit, for example 8 for layer 3. Callers count its trailing zeros to get
// back to the layer, including the fallback to layer 0.
std::uint16_t PhysicsWorld::CategoryBits(Collider2D& c) {
    int layer = c.gameObject().layer();
    if (layer < 0 || layer >= kLayerCount) {
        if (!c.layerWarned_) {
            Log::Error("Collider on \"" + c.gameObject().name() + "\" has layer " + std::to_string(layer) +
                       "; physics layers are 0.." + std::to_string(kLayerCount - 1) + ", layer 0 is used");
            c.layerWarned_ = true;
        }
        layer = 0;
    }
    return static_cast<std::uint16_t>(1u << layer);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider2D& c) {
    // An id is given once and kept while the collider is switched off and on, so pair keys stay
    // valid. Zero means not yet registered. colliders_ and watches_ grow together, and index_ is
    // the collider's place in both.
    if (c.id_ == 0) {
        c.id_ = nextId_++;
        c.index_ = colliders_.size();
        colliders_.push_back(&c);
        watches_.push_back({&c.gameObject().transform(), nullptr, 0});
    }
    c.inWorld_ = true;
    c.attachEpoch_ = 0;  // resolve its body at the next step
    // Has to follow the registration above, since NeedsLook ignores a collider whose id is still
    // 0.
    c.NeedsLook();
}

// Ends the collider's contacts at once instead of at the next step. Its fixtures stay in Box2D
// until the queued look detaches them; until then the cleared inWorld_ keeps them out of new
// touches.
void PhysicsWorld::ColliderOff(Collider2D& c) {
    c.inWorld_ = false;
    c.NeedsLook();
    std::vector<Exit> ended;
    ended.swap(offExits_);  // a handler may switch off another collider meanwhile
    auto it = std::remove_if(pairs_.begin(), pairs_.end(), [&](Pair& p) {
        if (p.lo != &c && p.hi != &c) return false;
        ended.push_back({Ref<Collider2D>(p.lo), Ref<Collider2D>(p.hi), std::move(p.heardLo), std::move(p.heardHi)});
        return true;
    });
    // The pairs go before any handler runs, so a handler asking IsTouching sees the contact as
    // over, and changes it makes to pairs_ cannot disturb this loop.
    pairs_.erase(it, pairs_.end());
    for (const Exit& e : ended) SendExit(e);
    for (Exit& e : ended) {
        KeepHeardList(e.toLo);
        KeepHeardList(e.toHi);
    }
    ended.clear();
    if (offExits_.capacity() < ended.capacity()) offExits_.swap(ended);
}

// Unlike ColliderOff this sends no exit events. It removes the raw pointers to the collider from
// the pairs, touches, look queue and collider list, because they would dangle once it is
// destroyed.
void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (c.inWorld_ || !pairs_.empty())
        pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.lo == &c || p.hi == &c; }),
                     pairs_.end());
    c.inWorld_ = false;
    // Its fixtures go at the next step without naming it: their contacts are forgotten now.
    sensorTouches_.erase(std::remove_if(sensorTouches_.begin(), sensorTouches_.end(),
                                        [&](const SensorTouch& k) { return k.lo == &c || k.hi == &c; }),
                         sensorTouches_.end());
    for (b2Fixture* f : c.fixtures_) {
        // With no collider named, RecordContact ignores the contact ends Box2D reports when the
        // fixture is destroyed.
        f->GetUserData().pointer = 0;
        // A fixture on the collider's own static body goes with that body.
        if (f->GetBody() != c.staticBody_) deadFixtures_.push_back(f);
    }
    c.fixtures_.clear();
    // The body takes its fixtures with it, which is why they were not put on deadFixtures_ as
    // well: they would be destroyed twice.
    if (c.staticBody_) deadBodies_.push_back(c.staticBody_);
    c.staticBody_ = nullptr;
    if (c.lookQueued_) looks_.erase(std::remove(looks_.begin(), looks_.end(), &c), looks_.end());
    c.lookQueued_ = false;
    // movers_ still holds this pointer; the flag makes the next Sync rebuild the list before it is
    // used.
    if (c.mover_) moversChanged_ = true;
    if (c.id_ != 0 && c.index_ < colliders_.size() && colliders_[c.index_] == &c) {
        // The last entry fills the gap, in both lists alike, and learns its new index. With five
        // colliders, removing index 1 moves index 4 to 1. Order in these lists therefore means
        // nothing.
        Collider2D* last = colliders_.back();
        colliders_[c.index_] = last;
        watches_[c.index_] = watches_.back();
        last->index_ = c.index_;
        colliders_.pop_back();
        watches_.pop_back();
    }
}

// The record is made once per component and reused when it is switched on again. The new attach
// epoch makes each collider search for its body anew, since this one may now be the nearest above
// it, and lookAtAll_ makes that happen at the next step.
void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    lookAtAll_ = true;
    if (!rb.record_) {
        auto rec = std::make_unique<PhysicsBodyRecord>();
        rec->owner = &rb;
        rb.record_ = rec.get();
        bodies_.push_back(std::move(rec));
    }
    rb.record_->active = true;
    ++attachEpoch_;
}

void PhysicsWorld::BodyOff(Rigidbody2D& rb) {
    lookAtAll_ = true;
    if (!rb.record_) return;
    if (b2Body* b = rb.record_->body) {
        // The speeds are copied out so that the getters still answer while the body is off, and so
        // that Sync can set the linear velocity again later.
        rb.velocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        rb.angularVelocity_ = b->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    rb.record_->active = false;
    ++attachEpoch_;
}

// The record stays in bodies_ without an owner, because colliders may still have fixtures on its
// body. The next Sync first moves them away and then destroys both body and record.
void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    lookAtAll_ = true;
    if (!rb.record_) return;
    rb.record_->owner = nullptr;
    rb.record_->active = false;
    rb.record_ = nullptr;
    ++attachEpoch_;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Simulate(float seconds) {
    // Trigger handlers run inside Dispatch with the flag still set, so a handler that calls
    // Simulate ends up here.
    if (stepping_) {
        Log::Error("PhysicsWorld::Simulate called while a physics step is running");
        return;
    }
    // Written this way round so that NaN is refused as well as zero and negative times.
    if (!(seconds > 0)) return;
    stepping_ = true;
    // The order matters: the overlap test needs the poses and fixtures Sync has just set,
    // ScanContacts needs the contacts recorded during Step, and handlers come last, when the world
    // is unlocked and transforms hold the new poses.
    Sync(seconds);
    TestUnpairedOverlaps();
    world_->Step(seconds, 8, 3);
    WriteBack();
    ScanContacts();
    Dispatch();
    stepping_ = false;
}

// Creates the body on first need, from the component's stored values. The record must still have
// an owner if it has no body yet.
b2Body* PhysicsWorld::EnsureBody(PhysicsBodyRecord& rec) {
    if (rec.body) return rec.body;
    Rigidbody2D& rb = *rec.owner;
    Transform& t = rb.transform();
    Vector3 p = t.position();
    float a = Heading(t.rotation());
    b2BodyDef def;
    def.type = rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = {p.x, p.y};
    def.angle = a;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.fixedRotation = rb.freezeRotation_;
    def.allowSleep = false;
    def.awake = true;
    def.gravityScale = 0;
    // Records are held through unique_ptr, so this address stays good when bodies_ grows or is
    // reordered.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
    rec.body = world_->CreateBody(&def);
    // Remembering both poses now keeps the next comparison from taking the starting pose for a
    // move.
    rec.transformPosition = {p.x, p.y};
    rec.transformAngle = a;
    rec.bodyPosition = def.position;
    rec.bodyAngle = a;
    rec.exchangedAt = Transform::lastChange();
    return rec.body;
}

// Walks from the collider's own object to the root and returns the first active body, so the
// nearest one wins. Bodies that are switched off or destroyed are passed over, and null means the
// collider needs a static body of its own.
PhysicsBodyRecord* PhysicsWorld::ResolveBody(const Collider2D& c) const {
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->destroyed() && rb->record_ && rb->record_->active)
                return rb->record_;
    return nullptr;
}

// Destroying fixtures makes Box2D report their contact ends, which lowers the touch counts. If the
// collider is rebuilt in the same Sync, the step finds the contact again before ScanContacts
// looks, so a pair that still overlaps gets no exit and enter.
void PhysicsWorld::DetachFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_)
        if (f->GetBody() != c.staticBody_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.staticBody_) world_->DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
    c.shapes_.clear();
    c.built_ = false;
}

void PhysicsWorld::BuildFixtures(Collider2D& c, const std::vector<ColliderShape>& shapes) {
    // The caller must have made this body already, through EnsureBody or as the collider's static
    // body.
    b2Body* body = c.attached_ ? c.attached_->body : c.staticBody_;
    b2Filter filter;
    filter.categoryBits = CategoryBits(c);
    // The category has a single bit, so the count of trailing zeros is the layer: 8 gives 3.
    filter.maskBits = masks_[static_cast<std::size_t>(std::countr_zero(filter.categoryBits))];
    for (const ColliderShape& s : shapes) {
        if (!UsableShape(s)) continue;
        b2PolygonShape poly;
        b2CircleShape circle;
        ApplyShape(s, poly, circle);
        b2FixtureDef def;
        def.shape = s.kind == ColliderShape::Kind::Circle ? static_cast<const b2Shape*>(&circle) : &poly;
        def.density = 1;
        def.friction = 0;
        def.restitution = 0;
        def.isSensor = c.isTrigger_;
        def.filter = filter;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    // The full list is kept, including pieces left out above, so fixtures_ can be shorter than
    // shapes_. built_ is set even when no piece was usable, which avoids trying again until
    // something changes.
    c.shapes_ = shapes;
    c.built_ = true;
    // Stored as set on the object, even if out of range, because SyncFilter compares it with the
    // raw layer.
    c.builtLayer_ = c.gameObject().layer();
    c.filterEpoch_ = filterEpoch_;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    // Switched off: fixtures and static body go now, and clearing built_ makes the next switch-on
    // build from scratch.
    if (!c.inWorld_) {
        if (c.built_ || c.staticBody_) DetachFixtures(c);
        c.attached_ = nullptr;
        return;
    }
    Transform& t = c.gameObject().transform();
    // A search up the hierarchy is needed only if a body was added, removed or switched somewhere,
    // or if this object has a new direct parent.
    if (c.attachEpoch_ != attachEpoch_ || t.parent() != c.parentSeen_) {
        c.attachEpoch_ = attachEpoch_;
        c.parentSeen_ = t.parent();
        PhysicsBodyRecord* target = ResolveBody(c);
        if (target != c.attached_ || !c.built_) {
            DetachFixtures(c);
            c.attached_ = target;
        }
        if (target) {
            // Placed anew when it leaves the body.
            c.placedStatic_ = false;
            c.moved_ = false;
        }
    }
    if (c.triggerChanged_) {
        c.triggerChanged_ = false;
        // The fixtures are made anew with the other sensor flag; the cleared built_ carries the
        // code past the early return below.
        DetachFixtures(c);
    }

    // Unchanged in its body's frame (or, without a body, unmoved) since the last step: only the layer
    // may need a look. Shapes on a body are placed relative to it, so the body's own moves do not count.
    const Transform* bodyFrame = c.attached_ ? &c.attached_->owner->gameObject().transform() : nullptr;
    if (c.built_ && !c.shapeChanged_ && !PlacementChanged(t, c.placedAt_, bodyFrame)) {
        SyncFilter(c);
        return;
    }
    c.shapeChanged_ = false;
    Vector3 scale = t.lossyScale();
    ShapePlacement place;
    place.scale = {scale.x, scale.y};
    b2Body* body;
    if (c.attached_) {
        body = EnsureBody(*c.attached_);
        // A collider on the body's own object keeps the default position and angle, as it shares
        // the body's frame.
        if (&c.attached_->owner->gameObject() != &c.gameObject()) {
            Transform& bt = c.attached_->owner->transform();
            Vector3 d = t.position() - bt.position();
            float ba = Heading(bt.rotation());
            float rel = Heading(t.rotation()) - ba;
            float cb = std::cos(ba), sb = std::sin(ba);
            // Turns the world offset back by the body's heading. With the body at 90 degrees and
            // the collider one unit above it, d is (0, 1), the cosine is 0 and the sine 1, which
            // gives (1, 0) in the body's frame.
            place.position = {cb * d.x + sb * d.y, -sb * d.x + cb * d.y};
            place.cosAngle = std::cos(rel);
            place.sinAngle = std::sin(rel);
        }
    } else {
        Vector3 p = t.position();
        float a = Heading(t.rotation());
        if (!c.staticBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {p.x, p.y};
            def.angle = a;
            c.staticBody_ = world_->CreateBody(&def);
        } else if (p.x != c.staticPosition_.x || p.y != c.staticPosition_.y || a != c.staticAngle_) {
            c.staticBody_->SetTransform({p.x, p.y}, a);
        }
        // A body-less collider that has moved since it was first placed counts as a mover from
        // then on, until it joins a body. This has to compare before the stored pose is
        // overwritten below.
        if (c.placedStatic_ && (p.x != c.staticPosition_.x || p.y != c.staticPosition_.y || a != c.staticAngle_))
            c.moved_ = true;
        c.placedStatic_ = true;
        c.staticPosition_ = {p.x, p.y};
        c.staticAngle_ = a;
        body = c.staticBody_;
    }

    scratchShapes_.clear();
    c.BuildShapes(place, scratchShapes_);
    if (!c.built_) {
        BuildFixtures(c, scratchShapes_);
    } else if (scratchShapes_ != c.shapes_) {
        // Equal counts show that no piece was left out last time, so fixture i belongs to piece i.
        // The kind must match too, since a fixture's shape object cannot change its type, and each
        // new piece must be one Box2D accepts.
        bool inPlace = scratchShapes_.size() == c.fixtures_.size() && scratchShapes_.size() == c.shapes_.size();
        for (std::size_t i = 0; inPlace && i < scratchShapes_.size(); ++i)
            inPlace = scratchShapes_[i].kind == c.shapes_[i].kind && UsableShape(scratchShapes_[i]);
        if (inPlace) {
            // Reshape without ending contacts, then refresh the broad-phase boxes.
            for (std::size_t i = 0; i < scratchShapes_.size(); ++i) {
                b2Shape* shape = c.fixtures_[i]->GetShape();
                if (scratchShapes_[i].kind == ColliderShape::Kind::Circle) {
                    auto* circle = static_cast<b2CircleShape*>(shape);
                    circle->m_p = ToB2(scratchShapes_[i].center);
                    circle->m_radius = scratchShapes_[i].radius;
                } else {
                    b2CircleShape unused;
                    ApplyShape(scratchShapes_[i], *static_cast<b2PolygonShape*>(shape), unused);
                }
            }
            c.shapes_ = scratchShapes_;
            // Mass and centre follow from the fixture shapes, so Box2D has to work them out again.
            if (body->GetType() == b2_dynamicBody) body->ResetMassData();
            body->SetTransform(body->GetPosition(), body->GetAngle());
        } else {
            DetachFixtures(c);
            if (!c.attached_) {
                // DetachFixtures dropped the static body too: make it again where the collider is.
                b2BodyDef def;
                def.position = {c.staticPosition_.x, c.staticPosition_.y};
                def.angle = c.staticAngle_;
                c.staticBody_ = world_->CreateBody(&def);
            }
            BuildFixtures(c, scratchShapes_);
        }
    }
    // Needed after an in-place reshape, where fixtures keep their filter; after BuildFixtures it
    // returns at once.
    SyncFilter(c);
    // Stamp and watch are renewed together: the stamp serves the early return above, and the watch
    // lets Sync judge this collider without touching it.
    c.placedAt_ = Transform::lastChange();
    watches_[c.index_] = {&t, c.attached_ ? &c.attached_->owner->gameObject().transform() : nullptr, c.placedAt_};
}

void PhysicsWorld::SyncFilter(Collider2D& c) {
    if (c.filterEpoch_ == filterEpoch_ && c.builtLayer_ == c.gameObject().layer()) return;
    b2Filter filter;
    filter.categoryBits = CategoryBits(c);
    filter.maskBits = masks_[static_cast<std::size_t>(std::countr_zero(filter.categoryBits))];
    for (b2Fixture* f : c.fixtures_) f->SetFilterData(filter);
    c.filterEpoch_ = filterEpoch_;
    c.builtLayer_ = c.gameObject().layer();
}

void PhysicsWorld::Sync(float dt) {
    // Fixtures go before the ownerless bodies further down, since destroying a body frees its
    // fixtures and would leave these pointers dangling.
    for (b2Fixture* f : deadFixtures_) f->GetBody()->DestroyFixture(f);
    deadFixtures_.clear();
    for (b2Body* b : deadBodies_) world_->DestroyBody(b);
    deadBodies_.clear();

    auto sync = [this](Collider2D& c) {
        SyncCollider(c);
        // Movers are the colliders tested by hand later: those on a kinematic body and body-less
        // ones that have moved. Colliders on a dynamic body are not, as Box2D pairs them itself.
        // The fixture list is checked first because front() needs an entry.
        const bool mover = c.inWorld_ && !c.fixtures_.empty() &&
                           (c.attached_ ? c.fixtures_.front()->GetBody()->GetType() == b2_kinematicBody : c.moved_);
        if (mover != c.mover_) moversChanged_ = true;
        c.mover_ = mover;
    };
    // Only the colliders that may have changed get a look: those whose transforms moved (none, when
    // nothing but this world's own bodies moved since the last step) and those changed otherwise.
    // A body switched on again may have been moved while it was off: a look at all checks every body.
    const bool all = lookAtAll_ || layerVersionSeen_ != GameObject::layerVersion() || filterEpochSeen_ != filterEpoch_;
    const bool quiet = !all && Transform::lastChange() == quietStamp_;
    if (all) {
        lookAtAll_ = false;
        layerVersionSeen_ = GameObject::layerVersion();
        filterEpochSeen_ = filterEpoch_;
        moversChanged_ = true;
        for (Collider2D* c : colliders_) sync(*c);
    } else if (!quiet) {
        // sync may rewrite the watch at this index but never resizes the list, so the loop can go
        // on by index.
        for (std::size_t i = 0; i < watches_.size(); ++i) {
            const Watch& w = watches_[i];
            if (PlacementChanged(*w.transform, w.placedAt, w.bodyFrame)) sync(*colliders_[i]);
        }
    }
    // Runs in every case, even a quiet one, because shape, trigger and on/off changes do not move
    // a transform. A collider already seen above comes through cheaply, its stamps being fresh.
    lookList_.swap(looks_);
    for (Collider2D* c : lookList_) {
        c->lookQueued_ = false;
        sync(*c);
    }
    lookList_.clear();
    if (moversChanged_) {
        moversChanged_ = false;
        movers_.clear();
        for (Collider2D* c : colliders_)
            if (c->mover_) movers_.push_back(c);
    }

    for (std::size_t i = 0; i < bodies_.size();) {
        PhysicsBodyRecord& rec = *bodies_[i];
        if (!rec.owner) {
            // Every collider moved off it above.
            if (rec.body) world_->DestroyBody(rec.body);
            // The last record takes the free place and i is not advanced, so that record is looked
            // at next.
            bodies_[i] = std::move(bodies_.back());
            bodies_.pop_back();
            continue;
        }
        ++i;
        if (!rec.active) {
            // A disabled body takes no part in the step, yet keeps its fixtures and pose.
            if (rec.body && rec.body->IsEnabled()) rec.body->SetEnabled(false);
            continue;
        }
        Rigidbody2D& rb = *rec.owner;
        b2Body* body = EnsureBody(rec);
        Transform& t = rb.gameObject().transform();
        if (!body->IsEnabled()) {
            body->SetEnabled(true);
            body->SetLinearVelocity(ToB2(rb.velocity_));
        }
        if (!quiet && PlacementChanged(t, rec.exchangedAt)) {
            Vector3 p = t.position();
            float a = Heading(t.rotation());
            // A newer stamp alone is not enough: the pose must differ from the one last exchanged.
            // Otherwise the body would be set back to a rounded copy of its own pose.
            if (p.x != rec.transformPosition.x || p.y != rec.transformPosition.y || a != rec.transformAngle) {
                body->SetTransform({p.x, p.y}, a);
                rec.transformPosition = {p.x, p.y};
                rec.transformAngle = a;
            }
            rec.exchangedAt = Transform::lastChange();
        }
        // The starting pose for WriteBack's comparison, taken before a MovePosition jump so that
        // the jump counts as movement.
        rec.bodyPosition = body->GetPosition();
        rec.bodyAngle = body->GetAngle();
        if (rb.hasMove_) {
            rb.hasMove_ = false;
            rec.savedVelocity = body->GetLinearVelocity();
            rec.moving = true;
            b2Vec2 from = body->GetPosition();
            // The body travels to the target by velocity, so it sweeps there within the step: 0.5
            // units at a dt of 0.02 gives 25 units per second. Zero dt cannot occur, as Simulate
            // refuses it.
            b2Vec2 delta{rb.moveTarget_.x - from.x, rb.moveTarget_.y - from.y};
            if (delta.Length() < b2_maxTranslation * 0.9f) {
                body->SetLinearVelocity({delta.x / dt, delta.y / dt});
            } else {
                // Box2D caps the travel of one step: a longer move is a jump.
                body->SetTransform(ToB2(rb.moveTarget_), body->GetAngle());
                body->SetLinearVelocity({0, 0});
            }
        }
    }
}

// Copies back only bodies the step has moved or turned, so resting bodies do not touch their
// transforms' change stamps.
void PhysicsWorld::WriteBack() {
    for (auto& recPtr : bodies_) {
        PhysicsBodyRecord& rec = *recPtr;
        if (!rec.owner || !rec.active || !rec.body) continue;
        b2Body* body = rec.body;
        if (rec.moving) {
            rec.moving = false;
            // Done before the tests below, so the old velocity returns even when the body has not
            // moved.
            body->SetLinearVelocity(rec.savedVelocity);
        }
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        bool moved = p.x != rec.bodyPosition.x || p.y != rec.bodyPosition.y;
        bool turned = a != rec.bodyAngle && !rec.owner->freezeRotation_;
        if (!moved && !turned) continue;
        Transform& t = rec.owner->gameObject().transform();
        if (moved && !t.parent()) {
            t.SetLocalPosition({p.x, p.y, t.localPosition().z});
            rec.transformPosition = {p.x, p.y};
        } else if (moved) {
            // Under a parent the transform holds what its parent's inverse makes of the pose.
            t.SetPosition({p.x, p.y, t.position().z});
            // Read back rather than copied from the body: rounding through the parent would
            // otherwise look like a move made by code at the next Sync.
            Vector3 back = t.position();
            rec.transformPosition = {back.x, back.y};
        }
        if (turned) {
            t.SetRotation(Quaternion::Euler(0, 0, a * Mathf::Rad2Deg));
            // Read back through Heading to compare like with like. A body angle of 3.5 radians
            // comes back as about -2.78, and storing 3.5 would make the next Sync see a turn.
            rec.transformAngle = Heading(t.rotation());
        }
        // Taken after the writes above, so this body's own update does not count as newer than the
        // exchange.
        rec.exchangedAt = Transform::lastChange();
        rec.bodyPosition = p;
        rec.bodyAngle = a;
    }
    // If the stamp is still the same at the next Sync, no transform has changed since these writes
    // and the placement checks can be skipped.
    quietStamp_ = Transform::lastChange();
}

// ---------------------------------------------------------------- contacts

// Box2D never pairs two fixtures of which neither is on a dynamic body. For every such pair with a
// kinematic or moved body-less collider, the overlap Box2D would compute for a sensor is tested here,
// at the poses the step starts from, as Box2D does for the pairs it makes.
void PhysicsWorld::TestUnpairedOverlaps() {
    // Cleared even when there are no movers, because ScanContacts adds to this list and would
    // otherwise report old touches again.
    touches_.clear();
    if (movers_.empty()) return;
    struct Query final : b2QueryCallback {
        PhysicsWorld* world;
        Collider2D* mover;
        b2Fixture* fixture;
        // Returning true tells Box2D to go on with the query, so each early return skips just this
        // candidate.
        bool ReportFixture(b2Fixture* other) override {
            b2Body* body = fixture->GetBody();
            b2Body* otherBody = other->GetBody();
            if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;
            if (!fixture->IsSensor() && !other->IsSensor()) return true;
            auto* c = reinterpret_cast<Collider2D*>(other->GetUserData().pointer);
            if (!c || c == mover || !c->inWorld_) return true;
            // With movers 3 and 7, the query for 7 skips 3, and the query for 3 reports 7.
            if (c->mover_ && c->id_ < mover->id_) return true;  // that one's own query finds the pair
            const b2Filter& fa = fixture->GetFilterData();
            const b2Filter& fb = other->GetFilterData();
            if ((fa.maskBits & fb.categoryBits) == 0 || (fa.categoryBits & fb.maskBits) == 0) return true;
            // Body-less colliders of one hierarchy line move as one piece, like colliders of one body.
            if (!mover->attached_ && !c->attached_ &&
                (mover->transform().IsChildOf(c->transform()) || c->transform().IsChildOf(mover->transform())))
                return true;
            // The query compares only bounding boxes, which can meet while the shapes do not, so
            // the shapes themselves are tested here.
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                               otherBody->GetTransform()))
                return true;
            Collider2D* lo = mover;
            Collider2D* hi = c;
            if (lo->id_ > hi->id_) std::swap(lo, hi);
            // Colliders with several pieces can add the same pair more than once; ScanContacts
            // removes the repeats.
            world->touches_.push_back({PairKey(lo->id_, hi->id_), lo, hi});
            return true;
        }
    };
    Query q;
    q.world = this;
    for (Collider2D* m : movers_) {
        q.mover = m;
        for (b2Fixture* f : m->fixtures_) {
            q.fixture = f;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
            world_->QueryAABB(&q, box);
        }
    }
}

// Counts contacts per pair of colliders, not per pair of fixtures. A trigger made of three
// triangles that all touch one box has a count of 3, and the pair ends when the last of them ends.
void PhysicsWorld::RecordContact(b2Contact* contact, int change) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!ca || !cb || ca == cb) return;  // a removed collider's fixtures name none
    if (ca->id_ > cb->id_) std::swap(ca, cb);
    const std::uint64_t key = PairKey(ca->id_, cb->id_);
    // The list is kept sorted by key, both for this search and because ScanContacts relies on the
    // order.
    auto it = std::lower_bound(sensorTouches_.begin(), sensorTouches_.end(), key,
                               [](const SensorTouch& k, std::uint64_t v) { return k.key < v; });
    if (it == sensorTouches_.end() || it->key != key) {
        // An end without an entry is ignored: RemoveCollider may already have dropped the pair.
        if (change > 0) sensorTouches_.insert(it, {key, ca, cb, change});
        return;
    }
    it->contacts += change;
    if (it->contacts <= 0) sensorTouches_.erase(it);
}

void PhysicsWorld::ScanContacts() {
    // touches_ holds the pairs Box2D does not make, found before the step; both lists are small.
    const std::size_t unpaired = touches_.size();
    for (const SensorTouch& k : sensorTouches_)
        if (k.lo->inWorld_ && k.hi->inWorld_) touches_.push_back({k.key, k.lo, k.hi});
    // sensorTouches_ is already sorted and free of repeats, so sorting is needed only when
    // hand-tested pairs come first in the list.
    if (unpaired > 0) {
        std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
        touches_.erase(
            std::unique(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            touches_.end());
    }

    // Merge the reported pairs with what touches now: ended pairs exit, new ones enter.
    nextPairs_.clear();
    // Both lists are walked in key order. With known pairs {1-2, 2-5} and touches {2-5, 3-4}, 1-2
    // goes to the exits, 2-5 is carried over and 3-4 enters. The result comes out sorted, as
    // FindPair requires.
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < pairs_.size() && pairs_[i].key < touches_[j].key)) {
            Pair& p = pairs_[i++];
            exits_.push_back(
                {Ref<Collider2D>(p.lo), Ref<Collider2D>(p.hi), std::move(p.heardLo), std::move(p.heardHi)});
        } else if (i == pairs_.size() || touches_[j].key < pairs_[i].key) {
            const Touch& t = touches_[j++];
            // The serial tells this contact from a later one between the same two colliders, which
            // would have the same key.
            nextPairs_.push_back({t.key, t.lo, t.hi, nextSerial_++, TakeHeardList(), TakeHeardList()});
            enters_.push_back({t.key, nextPairs_.back().serial, Ref<Collider2D>(t.lo), Ref<Collider2D>(t.hi)});
        } else {
            // Moved as a whole, so a lasting contact keeps its serial and the lists of components
            // that heard it begin.
            nextPairs_.push_back(std::move(pairs_[i++]));
            ++j;
        }
    }
    std::swap(pairs_, nextPairs_);
}

std::vector<Ref<Component>> PhysicsWorld::TakeHeardList() {
    if (spareHeard_.empty()) return {};
    std::vector<Ref<Component>> list = std::move(spareHeard_.back());
    spareHeard_.pop_back();
    return list;
}

// Keeps the list's memory for a later contact. Lists that never allocated are not worth keeping,
// and beyond the limit they are simply freed by their owner.
void PhysicsWorld::KeepHeardList(std::vector<Ref<Component>>& list) {
    constexpr std::size_t kSpares = 64;  // about as many contacts as begin in one step
    list.clear();
    if (list.capacity() > 0 && spareHeard_.size() < kSpares) spareHeard_.push_back(std::move(list));
}

// Binary search, valid only while pairs_ is sorted. The pointer is good until pairs_ next changes,
// so it must be fetched again after calling a handler.
const PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t key) {
    return const_cast<Pair*>(static_cast<const PhysicsWorld*>(this)->FindPair(key));
}

// Tells the components of self that other has entered. Any handler may destroy components, end the
// contact or switch colliders off, so all of that is checked again before each call.
void PhysicsWorld::DeliverEnter(Collider2D& self, Collider2D& other, std::uint64_t key, std::uint64_t serial,
                                bool selfIsLo) {
    Ref<Collider2D> selfRef(self), otherRef(other);
    std::vector<Ref<Component>> targets;
    targets.swap(enterTargets_);  // empty while an enclosing delivery holds it
    // A copy of weak references is walked, since a handler may add or remove components and so
    // change the object's own list.
    for (const auto& comp : self.gameObject().components()) targets.emplace_back(comp.get());
    for (const Ref<Component>& r : targets) {
        Component* comp = r.get();
        if (!comp) continue;
        if (!selfRef || !otherRef) break;
        Pair* p = FindPair(key);
        if (!p || p->serial != serial) break;  // ended by an earlier handler
        // Noted before the call: a handler that ends the contact itself hears its exit.
        (selfIsLo ? p->heardLo : p->heardHi).push_back(r);
        try {
            comp->OnTriggerEnter2D(other);
        } catch (...) {
            ReportException(std::current_exception(), TypeNameOf(*comp) + ".OnTriggerEnter2D");
        }
    }
    targets.clear();
    if (enterTargets_.capacity() < targets.capacity()) enterTargets_.swap(targets);
}

// Goes through the components noted by DeliverEnter, not the object's present ones: a component
// added during the contact hears no exit. The list must belong to the caller, as the pair itself
// is already gone.
void PhysicsWorld::DeliverExit(Collider2D& self, Collider2D& other, const std::vector<Ref<Component>>& heard) {
    Ref<Collider2D> selfRef(self), otherRef(other);
    for (const Ref<Component>& r : heard) {
        Component* comp = r.get();
        if (!comp) continue;
        if (!selfRef || !otherRef) return;
        try {
            comp->OnTriggerExit2D(other);
        } catch (...) {
            ReportException(std::current_exception(), TypeNameOf(*comp) + ".OnTriggerExit2D");
        }
    }
}

void PhysicsWorld::SendExit(const Exit& e) {
    if (!e.toLo.empty()) {
        Collider2D* lo = e.lo.get();
        Collider2D* hi = e.hi.get();
        if (lo && hi) DeliverExit(*lo, *hi, e.toLo);
    }
    // The references are fetched again because the handlers of the first side may have destroyed
    // either collider.
    if (!e.toHi.empty()) {
        Collider2D* lo = e.lo.get();
        Collider2D* hi = e.hi.get();
        if (lo && hi) DeliverExit(*hi, *lo, e.toHi);
    }
}

void PhysicsWorld::Dispatch() {
    if (exits_.empty() && enters_.empty()) return;
    std::vector<Exit> exits;
    std::vector<Enter> enters;
    // The lists are moved into locals, so handlers run while the members are empty. All exits go
    // out before the first enter.
    exits.swap(exits_);
    enters.swap(enters_);
    for (const Exit& e : exits) SendExit(e);
    for (Exit& e : exits) {
        KeepHeardList(e.toLo);
        KeepHeardList(e.toHi);
    }
    for (const Enter& e : enters) {
        Pair* p = FindPair(e.key);
        // A handler called earlier in this loop may have ended the contact or destroyed a
        // collider; such an enter is dropped.
        if (!p || p->serial != e.serial || !e.lo || !e.hi) continue;
        DeliverEnter(*e.lo.get(), *e.hi.get(), e.key, e.serial, true);
        // Looked up again, since handlers on the first side may have ended the contact or changed
        // pairs_, leaving the old pointer stale.
        p = FindPair(e.key);
        if (!p || p->serial != e.serial || !e.lo || !e.hi) continue;
        DeliverEnter(*e.hi.get(), *e.lo.get(), e.key, e.serial, false);
    }
    // Hand the buffers back for the next step.
    exits.clear();
    enters.clear();
    if (exits_.empty()) exits_.swap(exits);
    if (enters_.empty()) enters_.swap(enters);
}

// ---------------------------------------------------------------- components

Collider2D::~Collider2D() {
    // world_ is null if the collider was never enabled, or if the world went first and cleared it.
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::EngineOnEnable() {
    if (!world_) world_ = &PhysicsWorld::Get();
    world_->AddCollider(*this);
}

void Collider2D::EngineOnDisable() {
    if (world_) world_->ColliderOff(*this);
}

void Collider2D::SetIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    // Fixtures are left alone here; SyncCollider rebuilds them at the next step. If the collider
    // is not registered yet, the flag simply waits for that.
    triggerChanged_ = true;
    NeedsLook();
}

void Collider2D::NeedsLook() {
    // lookQueued_ keeps a collider from being queued twice. It is cleared when Sync takes the
    // collider from the queue or when the collider is removed.
    if (!world_ || id_ == 0 || lookQueued_) return;
    lookQueued_ = true;
    world_->looks_.push_back(this);
}

// Tells which body the last Sync attached the collider to, so a new body or parent shows only
// after the next step. The result is null once that component is destroyed.
Rigidbody2D* Collider2D::attachedRigidbody() const { return attached_ ? attached_->owner : nullptr; }

// Answers from the reported pairs: the state found by the last step, less the contacts ended since
// by switching a collider off or removing it. The order of the two colliders does not matter.
bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!world_ || id_ == 0 || other.id_ == 0) return false;
    const auto* p = world_->FindPair(PairKey(id_, other.id_));
    return p != nullptr;
}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::EngineOnEnable() {
    if (!world_) world_ = &PhysicsWorld::Get();
    world_->AddBody(*this);
}

void Rigidbody2D::EngineOnDisable() {
    if (world_) world_->BodyOff(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (world_) world_->lookAtAll_ = true;  // its colliders may start or stop meeting static ones
    if (b2Body* b = record_ ? record_->body : nullptr) {
        b->SetType(type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
        // SetType drops the body's contacts; re-placing it makes Box2D look for them again at the next
        // step's start, so a pair that still overlaps goes on instead of ending for one step.
        b->SetTransform(b->GetPosition(), b->GetAngle());
    }
}

// Reads the live body while the component is on, since the simulation may have changed the speed.
// Otherwise it gives the stored value, which BodyOff filled or SetVelocity set.
Vector2 Rigidbody2D::velocity() const {
    if (record_ && record_->body && record_->active) {
        b2Vec2 v = record_->body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Stored as well as passed on, because EnsureBody starts a new body from this value and Sync
    // sets it again on a body being switched back on.
    velocity_ = v;
    if (record_ && record_->body) record_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    if (record_ && record_->body && record_->active) return record_->body->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // The component works in degrees and Box2D in radians, so each crossing converts: 180 degrees
    // per second becomes about 3.14.
    if (record_ && record_->body) record_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (record_ && record_->body) record_->body->SetFixedRotation(value);
}

// The body's pose comes first when there is one, so a move made directly on the transform does not
// show here until the next step.
Vector2 Rigidbody2D::position() const {
    if (record_ && record_->body) return {record_->body->GetPosition().x, record_->body->GetPosition().y};
    Vector3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (record_ && record_->body) return record_->body->GetAngle() * Mathf::Rad2Deg;
    return Heading(transform().rotation()) * Mathf::Rad2Deg;
}

// Only notes the target; the next Sync turns it into a velocity or a jump. Of several calls before
// a step, the last one counts.
void Rigidbody2D::MovePosition(Vector2 target) {
    moveTarget_ = target;
    hasMove_ = true;
}

void Rigidbody2D::SetPosition(Vector2 position) {
    // Drops a waiting MovePosition, which would otherwise pull the body away from the new place at
    // the next step.
    hasMove_ = false;
    Transform& t = transform();
    t.SetPosition({position.x, position.y, t.position().z});
    // The next step also finds the transform moved and places the body there again, to the same spot.
    if (b2Body* body = record_ ? record_->body : nullptr) body->SetTransform(ToB2(position), body->GetAngle());
}

}  // namespace engine
