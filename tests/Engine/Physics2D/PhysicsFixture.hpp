/*
 * Gives 2D physics tests a scene they can fill with bodies and step by hand, and a record of the
 * contact events that follow. SetUp opens an empty scene and starts collecting error logs; Make,
 * Box and Ball then fill its root, and Steps advances time. Listener components append what they
 * hear to the shared heard vector, which Journal and Count read back as text. TearDown puts the
 * global physics settings back and fails the test if an error was logged.
 */
#pragma once
// A fresh scene per test, driven frame by frame at one physics step per frame, and a listener that writes every
// contact event it hears into a journal.
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Physics2DTesting {

using namespace Engine;

// One event as its receiver heard it. Line() gives the text tests compare, such as "Ball Begin
// Ground"; Contact is kept for checks on its details.
struct Heard {
    std::string Receiver, Event, Other;
    Contact2D Contact;
    std::string Line() const { return Receiver + " " + Event + " " + Other; }
};
// Shared by the listeners and, being inline, by the test files that include this header; SetUp
// empties it.
inline std::vector<Heard> heard;

class Listener : public Component, public ContactListener2D {
public:
    // Runs after the event is written down.
    std::function<void(const std::string& event, const Contact2D& contact)> Then;

    void OnContactBegin(const Contact2D& c) override { Note("Begin", c); }
    void OnContactStay(const Contact2D& c) override { Note("Stay", c); }
    void OnContactEnd(const Contact2D& c) override { Note("End", c); }
    void OnTriggerBegin(const Contact2D& c) override { Note("TriggerBegin", c); }
    void OnTriggerStay(const Contact2D& c) override { Note("TriggerStay", c); }
    void OnTriggerEnd(const Contact2D& c) override { Note("TriggerEnd", c); }

private:
    void Note(const std::string& event, const Contact2D& contact) {
        // Other can be null, and is then written as "-".
        heard.push_back({GetNode().Name(), event, contact.Other ? contact.Other->GetNode().Name() : "-", contact});
        if (Then)
            Then(event, contact);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Physics", [](Node&) {});
        SceneManager::Load("Physics");
        Runtime::SetPhysicsEnabled(true);
        Physics2D::SetAutoSimulation(true);
        Runtime::Frame(0); // opens the scene, steps nothing
        heard.clear();
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Physics2D::SetGravity(Physics2D::DefaultGravity);
        Physics2D::SetBounceThreshold(Physics2D::DefaultBounceThreshold);
        Physics2D::SetStep(0.02f);
        Physics2D::SetAutoSimulation(true);
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }

    static Node& Root() { return SceneManager::Current().Root(); }
    // Frames of one physics step each.
    static void Steps(int count = 1) {
        for (int i = 0; i < count; ++i)
            Runtime::Frame(Physics2D::Step());
    }
    // Without a body type no Rigidbody2D is added, and a collider put on the node stands alone.
    static Node& Make(const std::string& name, Vec2 at, std::optional<BodyType2D> body) {
        Node& node = Root().AddChild(name);
        node.SetLocalPosition(at);
        if (body)
            node.Add<Rigidbody2D>().SetType(*body);
        return node;
    }
    static Node& Box(const std::string& name, Vec2 at, Vec2 size, std::optional<BodyType2D> body = {}) {
        Node& node = Make(name, at, body);
        node.Add<BoxCollider2D>().SetSize(size);
        return node;
    }
    static Node& Ball(const std::string& name, Vec2 at, float radius, std::optional<BodyType2D> body = {}) {
        Node& node = Make(name, at, body);
        node.Add<CircleCollider2D>().SetRadius(radius);
        return node;
    }
    static std::vector<std::string> Journal() {
        std::vector<std::string> lines;
        for (const Heard& h : heard)
            lines.push_back(h.Line());
        return lines;
    }
    // Matches whole lines, so nodes that share a name are counted together.
    static int Count(const std::string& line) {
        int count = 0;
        for (const Heard& h : heard)
            count += h.Line() == line;
        return count;
    }

    std::vector<std::string> errors_;
    int sink_ = 0;
};

} // namespace Physics2DTesting
