// Contact events: trigger sweeps, exits when a side leaves, events of child colliders, the
// collision matrix.
#include "platform/core/log.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Moves its kinematic body along x at a fixed speed through the physics step.
class Mover : public Component {
public:
    // In units per second: with steps of 0.02 s the body advances 0.1 a step.
    float speed = 5;
    void fixedUpdate() override {
        auto* rb = getComponent<Rigidbody>();
        // Goes on from the body's own position and through movePosition, so the body sweeps along
        // instead of being placed anew by its transform.
        rb->movePosition(rb->position() + Vec3(speed * engine().time().deltaTime, 0, 0));
    }
};

// Switches its object off as soon as something enters it, as a picked-up coin does.
class Vanish : public Component {
public:
    // Switching off inside the event makes this side leave while the pair's events are still being
    // handed out, perhaps before the other side has heard its enter.
    void onTriggerEnter(Collider&) override { gameObject().setActive(false); }
};

// Wants one enter first, one exit last and nothing but stays between, so the stays number size -
// 2. The size check comes first because front and back need a line to read; when it fails it
// leaves this helper, not the calling test.
void expectEnterStaysExit(const std::vector<std::string>& lines, const std::string& other, int minStays) {
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "triggerEnter " + other);
    EXPECT_EQ(lines.back(), "triggerExit " + other);
    for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "triggerStay " + other) << "line " << i;
    EXPECT_GE(static_cast<int>(lines.size()) - 2, minStays);
}

TEST_F(PhysicsTest, KinematicTriggerThroughStaticTriggerGivesEnterStaysExit) {
    BoxCollider* zone = box("Zone", {0, 0, 0}, {1, 1, 1});
    zone->isTrigger = true;
    auto* zoneLog = zone->gameObject().addComponent<EventLog>();
    BoxCollider* probe = box("Probe", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    probe->isTrigger = true;
    auto* rb = probe->gameObject().addComponent<Rigidbody>();
    rb->isKinematic = true;
    probe->gameObject().addComponent<Mover>();
    auto* probeLog = probe->gameObject().addComponent<EventLog>();

    steps(60);  // 6 units at 5 m/s: in at x = -0.75, out at x = 0.75
    EXPECT_GT(probe->gameObject().transform().position().x, 2.5f);
    // The half widths 0.5 and 0.25 make the overlap 1.5 long, about 15 steps at 0.1 each, so ten
    // stays leave room for the steps at the edges.
    expectEnterStaysExit(probeLog->lines, "Zone", 10);
    expectEnterStaysExit(zoneLog->lines, "Probe", 10);
    EXPECT_EQ(probeLog->lines.size(), zoneLog->lines.size());
}

// Early is created before the probe, so it hears the pair first, switches itself off, and the
// probe gets neither enter nor exit. Late is created after the probe, so the probe hears the enter
// before Late vanishes and is then owed the exit.
TEST_F(PhysicsTest, NoExitIsOwedForAnEnterNeverHeard) {
    // Events of one pair go to the side registered first, then to the other.
    BoxCollider* early = box("Early", {-1, 0, 0}, {0.5f, 0.5f, 0.5f});
    BoxCollider* probe = box("Probe", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    BoxCollider* late = box("Late", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
    for (BoxCollider* coin : {early, late}) {
        coin->isTrigger = true;
        coin->gameObject().addComponent<Vanish>();
    }
    probe->gameObject().addComponent<Rigidbody>()->isKinematic = true;
    probe->gameObject().addComponent<Mover>();
    auto* log = probe->gameObject().addComponent<EventLog>();
    steps(60);
    // The probe's log holds no line about Early, so this is what proves that the two met.
    EXPECT_FALSE(early->gameObject().activeSelf());
    EXPECT_FALSE(late->gameObject().activeSelf());
    // Early vanished before the probe heard of it; Late after.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"triggerEnter Late", "triggerExit Late"}));
}

// However the ball leaves, floor and zone each hear one exit and then silence, while the ball
// itself hears nothing. The floor covers solid contacts and the zone triggers, both ended by the
// same departure.
TEST_F(PhysicsTest, LeavingSideEndsItsContactsWithOneExitForTheOther) {
    enum class Leave { Deactivate, DisableCollider, Destroy };
    for (Leave how : {Leave::Deactivate, Leave::DisableCollider, Leave::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        BoxCollider* floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        auto* floorLog = floor->gameObject().addComponent<EventLog>();
        BoxCollider* zone = box("Zone", {0, 0.5f, 0}, {4, 1, 4});
        zone->isTrigger = true;
        auto* zoneLog = zone->gameObject().addComponent<EventLog>();
        // The ball drops 0.1 onto the floor and rests at 0.5, inside the zone that spans y 0 to 1,
        // so both contacts are running when it leaves.
        Rigidbody* rb = ball("Ball", {0, 0.6f, 0});
        auto* ballLog = rb->gameObject().addComponent<EventLog>();
        steps(30);
        ASSERT_EQ(floorLog->count("collisionEnter Ball"), 1);
        ASSERT_EQ(zoneLog->count("triggerEnter Ball"), 1);
        // Taken before the ball leaves, so that an exit sent to the leaving side would show as an
        // extra line.
        size_t ballHeard = ballLog->lines.size();

        GameObject& b = rb->gameObject();
        if (how == Leave::Deactivate) b.setActive(false);
        if (how == Leave::DisableCollider) b.getComponent<SphereCollider>()->setEnabled(false);
        if (how == Leave::Destroy) engine->destroy(&b);
        steps(5);
        EXPECT_EQ(floorLog->count("collisionExit Ball"), 1);
        EXPECT_EQ(zoneLog->count("triggerExit Ball"), 1);
        EXPECT_EQ(floorLog->lines.back(), "collisionExit Ball") << "nothing after the exit";
        EXPECT_EQ(zoneLog->lines.back(), "triggerExit Ball");
        // After Destroy the ball and its log are gone, so neither may be read below; the other two
        // ways keep them and can bring the ball back.
        if (how != Leave::Destroy) {
            EXPECT_EQ(ballLog->lines.size(), ballHeard) << "the side that left hears nothing more";
            if (how == Leave::Deactivate) b.setActive(true);
            else b.getComponent<SphereCollider>()->setEnabled(true);
            steps(5);
            // One enter from the first landing and one from the return.
            EXPECT_EQ(floorLog->count("collisionEnter Ball"), 2) << "back again: a new contact";
        }
        // The next round builds the same names at the same places, so what is left of this one
        // must be gone before it starts.
        for (GameObject* o : {&floor->gameObject(), &zone->gameObject()}) engine->destroy(o);
        if (how != Leave::Destroy) engine->destroy(&b);
        steps(1);
    }
}

// An enter belongs to the listener, not to the moment of touching: the ball has touched the floor
// for some steps before the log exists, and the log still begins with an enter.
TEST_F(PhysicsTest, AListenerAddedDuringAContactHearsItBeginAtTheNextStep) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* rb = ball("Ball", {0, 0.5f, 0});
    steps(10);  // resting, and nothing hears the contact
    auto* log = rb->gameObject().addComponent<EventLog>();
    steps(1);
    EXPECT_EQ(log->count("collisionEnter Floor"), 1);
    // Removes the listening component alone; the ball stays on the floor, so the contact itself
    // goes on.
    engine->destroy(log);
    steps(2);  // gone at the end of the first frame; the second forgets the contact
    auto* again = rb->gameObject().addComponent<EventLog>();
    steps(1);
    EXPECT_EQ(again->count("collisionEnter Floor"), 1) << "heard afresh after the first listener went";
}

// The children have colliders but no body of their own, so they form one shape with the toy's
// body. Events reach the touching part and the body's object: the toy counts both parts, while the
// log on Left counts its own contact.
TEST_F(PhysicsTest, ChildCollidersOfABodyTellTheBodysObject) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* toy = object("Toy", {0, 2, 0});
    toy->addComponent<Rigidbody>();
    auto* toyLog = toy->addComponent<EventLog>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject* part = object(x < 0 ? "Left" : "Right", {x, 2, 0}, toy);
        part->addComponent<SphereCollider>()->radius = 0.25f;
    }
    auto* partLog = toy->findChild("Left")->addComponent<EventLog>();
    // The parts start 1.75 above their resting height, a fall of about 0.6 s, and 60 steps give
    // 1.2 s.
    steps(60);
    EXPECT_NEAR(toy->transform().position().y, 0.25f, 0.02f) << "one compound body resting on both parts";
    EXPECT_NEAR(toy->findChild("Right")->transform().position().x, 1.0f, 0.02f);
    EXPECT_EQ(toyLog->count("collisionEnter Floor"), 2) << "one contact per touching collider";
    EXPECT_EQ(partLog->count("collisionEnter Floor"), 1);
    ASSERT_FALSE(partLog->lastCollision.contacts.empty());
    EXPECT_GT(partLog->lastCollision.contacts.front().normal.y, 0.99f) << "from the floor towards the toy";
    EXPECT_EQ(partLog->lastCollision.rigidbody, nullptr) << "the floor has no body";
    EXPECT_EQ(partLog->lastCollision.gameObject, engine->find("Floor"));
}

TEST_F(PhysicsTest, CollisionMatrixFromSettingsLetsLayersPass) {
    // Must exist before the scene opens, since the errors are logged during opening.
    LogCapture log;
    openScene(R"(
settings {
    collisionMatrix = [(8, 9, false), (40, 1, false), (3, 4, true)]
    fog = 3
}
object "Floor" { layer = 9  position = (0, -0.5, 0)  BoxCollider { size = (10, 1, 10) } }
object "Ghost" { layer = 8  position = (-2, 1, 0)  SphereCollider { }  Rigidbody { } }
object "Ball" { layer = 0  position = (2, 1, 0)  SphereCollider { }  Rigidbody { } }
)");
    std::vector<std::string> errors;
    for (const LogLine& l : log.lines())
        if (l.level == LogLevel::Error) errors.push_back(l.text);
    ASSERT_EQ(errors.size(), 1u) << "one bad item; unknown keys belong to other subsystems";
    EXPECT_NE(errors[0].find("test.scene:3: settings 'collisionMatrix': item 1"), std::string::npos) << errors[0];
    EXPECT_FALSE(world->layersCollide(8, 9));
    // Barring 8 from 9 leaves layer 9 meeting itself.
    EXPECT_TRUE(world->layersCollide(9, 9));
    steps(60);
    EXPECT_LT(engine->find("Ghost")->transform().position().y, -2.0f);
    EXPECT_NEAR(engine->find("Ball")->transform().position().y, 0.5f, 0.02f);

    world->setLayersCollide(8, 9, true);
    // A teleport keeps the velocity, so the ghost comes back at nearly 12 units per second after
    // its 1.2 s fall and must still be stopped by the floor.
    engine->find("Ghost")->transform().setPosition({-2, 1, 0});
    steps(60);
    EXPECT_NEAR(engine->find("Ghost")->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, LayerChangedAtRunTimeCountsFromTheNextStep) {
    // The one barred pair; both cases start outside it and enter it by a single change. In the
    // first, ball 1 and floor 0 become 1 and 2; in the second, ball 0 and floor 2 become 1 and 2.
    world->setLayersCollide(1, 2, false);
    struct Case {
        int ballLayer, floorLayer;
        bool changeBall;  // else the floor changes
        int newLayer;
    } cases[] = {{1, 0, false, 2}, {0, 2, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changeBall ? "the body's layer" : "the static collider's layer");
        BoxCollider* floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        floor->gameObject().setLayer(c.floorLayer);
        Rigidbody* rb = ball("Ball", {0, 0.5f, 0});
        rb->gameObject().setLayer(c.ballLayer);
        steps(20);
        // The ball must be resting first, so that the layer change has to end a contact already
        // made.
        ASSERT_NEAR(rb->position().y, 0.5f, 0.02f);
        (c.changeBall ? rb->gameObject() : floor->gameObject()).setLayer(c.newLayer);
        // 0.6 s of free fall is about 1.8, from 0.5 down to roughly -1.3.
        steps(30);
        EXPECT_LT(rb->position().y, -1.0f) << "falls through once the layers no longer meet";
        engine->destroy(&floor->gameObject());
        engine->destroy(&rb->gameObject());
        steps(1);
    }
}

}  // namespace
}  // namespace physics_test
