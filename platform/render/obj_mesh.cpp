/*
 * Turns Wavefront text into an indexed Mesh in one pass over the lines, followed by a finishing
 * step. Positions, normals and uvs are gathered in lists as they appear, and each face corner
 * becomes a mesh vertex the first time its combination of indices is seen. Every vertex remembers
 * which source lines it came from. The finishing step uses that memory to hand out colours and
 * blend shape offsets, which the file gives per source line and not per vertex.
 */
#include "platform/render/obj_mesh.h"

#include <charconv>
#include <map>
#include <tuple>
#include <vector>

#include "platform/core/number_text.h"

namespace engine {

namespace {

// Checked separately for each position and normal list, for those of each blend section, and for
// the vertices of the finished mesh.
constexpr size_t kMaxVertices = 4'000'000;

// Runs of blanks and tabs count as one separator, so no piece is empty. The pieces are views into
// the line and live only as long as the text does.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The number must fill the whole word; leftover characters make it fail.
bool toFloat(std::string_view s, float& out) {
    auto [p, ec] = engine::parseFloat(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Follows std::from_chars: a minus sign is accepted, a leading plus is not, and the whole word
// must be used.
bool toInt(std::string_view s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The raw lines of one "#blend" section. They stay as read until the whole file is known; `line`
// lets a later error point back to the section's heading.
struct BlendSection {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    int line = 0;
};

}  // namespace

std::shared_ptr<Mesh> parseObj(std::string_view text, const std::string& fileName, std::string& error) {
    std::vector<Vec3> v, vn;
    std::vector<Vec2> vt;
    std::vector<Color> vc;  // per "v" line, when any line carries a colour
    bool anyColors = false;
    std::vector<BlendSection> shapes;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = fileName;
    std::map<std::tuple<long, long, long>, std::uint32_t> corners;  // (v, vt, vn) -> vertex
    std::vector<long> sourceV, sourceVn;                            // per vertex
    bool anyNormals = false;
    int lineNo = 0;
    // Reads lineNo at the moment of the call, so the message names the line being parsed, or
    // whatever line the finishing step has set.
    auto fail = [&](const std::string& why) -> std::shared_ptr<Mesh> {
        error = fileName + ":" + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };

    size_t pos = 0;
    // The <= lets a last line without a newline through: its end is text.size(), pos becomes one
    // more and the loop stops. Empty text makes one pass and fails later with "no faces".
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Files with CRLF line ends would otherwise keep the carriage return on their last word,
        // and the number there would not parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Has to come before the comment test below, which would drop this line for its leading
        // '#'.
        if (line.rfind("#blend", 0) == 0) {
            std::string_view rest = line.substr(6);
            auto w = words(rest);
            if (w.empty()) return fail("#blend needs a shape name");
            std::string name;
            // Words are joined with single blanks, so "#blend  big   smile" names the shape "big
            // smile".
            for (auto part : w) name += (name.empty() ? "" : " ") + std::string(part);
            shapes.push_back({name, {}, {}, lineNo});
            continue;
        }
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string_view kind = w[0];
        if (kind == "v" || kind == "vn") {
            if (w.size() < 4) return fail("'" + std::string(kind) + "' needs three numbers");
            Vec3 p;
            if (!toFloat(w[1], p.x) || !toFloat(w[2], p.y) || !toFloat(w[3], p.z))
                return fail("'" + std::string(kind) + "' needs three numbers");
            // Once a "#blend" line has been seen, positions and normals go to the latest section
            // and the base lists no longer grow.
            auto& list =
                shapes.empty() ? (kind == "v" ? v : vn) : (kind == "v" ? shapes.back().positions : shapes.back().normals);
            if (list.size() >= kMaxVertices) return fail("too many vertices");
            list.push_back(p);
            if (kind == "v" && shapes.empty()) {
                // "v x y z r g b": a vertex colour, 0..1.
                Color c = Color::white();
                if (w.size() >= 7) {
                    if (!toFloat(w[4], c.r) || !toFloat(w[5], c.g) || !toFloat(w[6], c.b))
                        return fail("a vertex colour needs three numbers after the position");
                    anyColors = true;
                }
                // Pushed for every base "v" line, white when it has no colour, so vc and v share
                // their indices.
                vc.push_back(c);
            }
        } else if (kind == "vt") {
            if (!shapes.empty()) return fail("a blend shape section holds only 'v' and 'vn' lines");
            Vec2 t;
            if (w.size() < 3 || !toFloat(w[1], t.x) || !toFloat(w[2], t.y)) return fail("'vt' needs two numbers");
            vt.push_back(t);
        } else if (kind == "f") {
            if (!shapes.empty()) return fail("a blend shape section holds only 'v' and 'vn' lines");
            if (w.size() < 4) return fail("a face needs at least three corners");
            std::vector<std::uint32_t> face;
            for (size_t i = 1; i < w.size(); ++i) {
                // 0 stands for "not given", as file indices start at 1. "7//3" becomes {7, 0, 3}
                // and a plain "7" becomes {7, 0, 0}.
                long idx[3] = {0, 0, 0};
                std::string_view c = w[i];
                for (int k = 0; k < 3; ++k) {
                    size_t slash = c.find('/');
                    std::string_view part = c.substr(0, slash);
                    if (!part.empty() && !toInt(part, idx[k])) return fail("bad face corner '" + std::string(w[i]) + "'");
                    if (slash == std::string_view::npos) break;
                    c = c.substr(slash + 1);
                }
                // Counted at this face, so negative indices count back from what has been read so
                // far: with 10 positions, -1 becomes 10 and -10 becomes 1. A reference to a later
                // line is refused.
                const long counts[3] = {static_cast<long>(v.size()), static_cast<long>(vt.size()), static_cast<long>(vn.size())};
                for (int k = 0; k < 3; ++k) {
                    if (idx[k] < 0) idx[k] += counts[k] + 1;
                    if (k == 0 && idx[k] == 0) return fail("face corner '" + std::string(w[i]) + "' has no position");
                    if (idx[k] < 0 || idx[k] > counts[k])
                        return fail("face corner '" + std::string(w[i]) + "' refers to a missing element");
                }
                // Built from the resolved indices, so "-1" and "10" can name the same vertex.
                // Corners share a vertex only if all three parts agree; a cube corner with three
                // face normals yields three vertices.
                auto key = std::make_tuple(idx[0], idx[1], idx[2]);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    if (mesh->positions.size() >= kMaxVertices) return fail("too many vertices");
                    auto vi = static_cast<std::uint32_t>(mesh->positions.size());
                    mesh->positions.push_back(v[static_cast<size_t>(idx[0] - 1)]);
                    mesh->uvs.push_back(idx[1] ? vt[static_cast<size_t>(idx[1] - 1)] : Vec2{});
                    mesh->normals.push_back(idx[2] ? vn[static_cast<size_t>(idx[2] - 1)] : Vec3{});
                    anyNormals = anyNormals || idx[2] != 0;
                    sourceV.push_back(idx[0] - 1);
                    // -1 marks a vertex without a normal of its own.
                    sourceVn.push_back(idx[2] - 1);
                    it = corners.emplace(key, vi).first;
                }
                face.push_back(it->second);
            }
            // A face of five corners gives the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh->indices.insert(mesh->indices.end(), {face[0], face[i], face[i + 1]});
        }
        // Other statements (o, g, s, usemtl, mtllib, l, p) do not change the triangles.
    }
    lineNo = 0;
    if (mesh->indices.empty()) return fail("no faces");
    // Only when no corner names a normal; a single one is enough to keep what the file gives.
    if (!anyNormals) mesh->recalculateNormals();
    // Colours belong to "v" lines, so each vertex fetches the one of the line it came from.
    if (anyColors)
        for (long src : sourceV) mesh->colors.push_back(vc[static_cast<size_t>(src)]);

    for (const BlendSection& s : shapes) {
        lineNo = s.line;
        // Checked only now because the offsets need one target for every base position. The
        // normals may be left out, but not in part.
        if (s.positions.size() != v.size())
            return fail("blend shape '" + s.name + "' has " + std::to_string(s.positions.size()) + " 'v' lines, the mesh has " +
                        std::to_string(v.size()));
        if (!s.normals.empty() && s.normals.size() != vn.size())
            return fail("blend shape '" + s.name + "' has " + std::to_string(s.normals.size()) + " 'vn' lines, the mesh has " +
                        std::to_string(vn.size()));
        BlendShape shape;
        shape.name = s.name;
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            // Several vertices can come from one "v" line; they all receive the same offset, so
            // the surface does not tear along its seams.
            auto src = static_cast<size_t>(sourceV[i]);
            shape.deltaPositions.push_back(s.positions[src] - v[src]);
        }
        // With recalculated normals no vertex refers to a "vn" line, so there is no base to
        // subtract and the shape gets no normal offsets.
        if (!s.normals.empty() && anyNormals)
            for (size_t i = 0; i < mesh->positions.size(); ++i) {
                long n = sourceVn[i];
                shape.deltaNormals.push_back(n >= 0 ? s.normals[static_cast<size_t>(n)] - vn[static_cast<size_t>(n)] : Vec3{});
            }
        mesh->blendShapes.push_back(std::move(shape));
    }
    return mesh;
}

}  // namespace engine
