#pragma once
// Reads a JSON object into flat name/text pairs, so that code outside the engine layer can read
// small settings documents without a JSON library of its own. Nested objects become "outer.inner"
// names; strings keep their text; numbers and booleans become their JSON text; lists and nulls
// are left out (they carry nothing a flat setting could use).

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using FlatJson = std::map<std::string, std::string, std::less<>>;

// False with `error` saying why ("not valid JSON", "expected a JSON object { ... }") when the
// text is not a JSON object; `out` is left empty then.
bool readFlatJsonObject(std::string_view json, FlatJson& out, std::string& error);

}  // namespace engine
