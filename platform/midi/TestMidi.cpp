/*
 * An in-process backend whose ports enter themselves in its open lists when built and leave them
 * when destroyed, logging both. Feed and Fault search the open inputs by device name and leave
 * data in the port, which a later Take or TakeFault hands over; sends go straight into the
 * backend's record. Ports hold a reference to the backend and write to it in their destructors, so
 * it must outlive them.
 */
#include "platform/midi/TestMidi.h"

#include <algorithm>
#include <utility>

namespace midi {

struct TestBackend::In : InPort {
    TestBackend& owner;
    std::string device;
    std::deque<ShortMessage> queue;
    std::string fault;
    In(TestBackend& o, std::string d) : owner(o), device(std::move(d)) {
        owner.openIn_.push_back(this);
        owner.log.push_back("open in " + device);
    }
    ~In() override {
        std::erase(owner.openIn_, this);
        owner.log.push_back("close in " + device);
    }
    bool Take(ShortMessage& m) override {
        if (queue.empty()) return false;
        m = queue.front();
        queue.pop_front();
        return true;
    }
    // Handing the text over empties it, so one fault is reported once.
    std::string TakeFault() override { return std::exchange(fault, {}); }
};

struct TestBackend::Out : OutPort {
    TestBackend& owner;
    std::string device;
    Out(TestBackend& o, std::string d) : owner(o), device(std::move(d)) {
        owner.openOut_.push_back(this);
        owner.log.push_back("open out " + device);
    }
    ~Out() override {
        std::erase(owner.openOut_, this);
        owner.log.push_back("close out " + device);
    }
    void Send(const ShortMessage& m) override { owner.sent.push_back({device, m}); }
};

// With two ports open on one device, only the one opened first gets the message.
bool TestBackend::Feed(const std::string& device, ShortMessage message) {
    for (In* p : openIn_)
        if (p->device == device) {
            p->queue.push_back(message);
            return true;
        }
    return false;
}

bool TestBackend::Fault(const std::string& device, std::string text) {
    for (In* p : openIn_)
        if (p->device == device) {
            p->fault = std::move(text);
            return true;
        }
    return false;
}

std::unique_ptr<InPort> TestBackend::OpenInput(int index) {
    if (index < 0 || index >= static_cast<int>(inputs.size())) return nullptr;
    const std::string& name = inputs[static_cast<std::size_t>(index)];
    // A refused device builds no port, so the log gains no entry.
    if (failing.contains(name)) return nullptr;
    return std::make_unique<In>(*this, name);
}

std::unique_ptr<OutPort> TestBackend::OpenOutput(int index) {
    if (index < 0 || index >= static_cast<int>(outputs.size())) return nullptr;
    const std::string& name = outputs[static_cast<std::size_t>(index)];
    if (failing.contains(name)) return nullptr;
    return std::make_unique<Out>(*this, name);
}

} // namespace midi
