// Input scripts come from the command line (--input FILE). Any bytes must give either a script
// or one error naming the file and line, and a script that parsed must play through the real
// input snapshot without fault, whatever numbers it holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = "fuzz.input";
    engine::ScriptedInput script;
    std::string error;
    if (!script.parse(text, name, error)) {
        if (error.rfind(name + ":", 0) != 0) __builtin_trap();
        return 0;
    }
    engine::Engine engine;
    auto& input = engine.addService(std::make_unique<engine::Input>());
    engine.addSubsystem(&input, 0);
    input.addSource(&script);
    // Half a second a frame covers scripts a minute long in a few frames.
    for (int frame = 0; frame < 120 && !script.finished(); ++frame) engine.frame(0.5f);
    input.removeSource(&script);
    return 0;
}
