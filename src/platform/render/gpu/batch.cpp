/*
 * Turns convex polygons into OpenGL draw calls: Add cuts each one against the current clips,
 * Append fans it into triangles, and Flush sends what has gathered. Everything waiting shares one
 * texture, shader, blend state and stencil test, so whatever changes one of these, or the target,
 * flushes first. Clips are half-planes applied as polygons arrive, so they need no flush; masks
 * live in the stencil buffer, a bit for each depth. A mask's shape takes the same path between
 * BeginMask and EndMask, with a shader of its own. Target sets the size that positions are scaled
 * by, so it comes before any drawing.
 */
#include "platform/render/gpu/batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/log.h"

namespace roam {
namespace {

constexpr int kStencilBits = 8;

// Target pixels become clip space with toClip = 2 / size: at a width of 1280, x = 640 gives 640 *
// 2 / 1280 - 1 = 0, the middle.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 toClip;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 cornerUv;
layout(location = 2) in vec4 cornerColor;
out vec2 uv;
out vec4 color;
void main() {
    gl_Position = vec4(position * toClip - 1.0, 0.0, 1.0);
    uv = cornerUv;
    color = cornerColor;
})";

constexpr const char* kColorShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() { result = texture(picture, uv) * color; })";

constexpr const char* kFlatShader = R"(#version 300 es
precision highp float;
in vec4 color;
out vec4 result;
void main() { result = color; })";

// A discarded fragment leaves the stencil as it was, so only the opaque half marks it. The others
// write zero, which blending turns into no change of colour.
constexpr const char* kMaskShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() {
    if (texture(picture, uv).a * color.a < 0.5) discard;
    result = vec4(0.0);
})";

void Attach(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // The shader is only marked for deletion here; it lives on while it is attached to the
    // program.
    glDeleteShader(shader);
}

GLuint Link(const char* fragmentShader) {
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, kVertexShader);
    Attach(program, GL_FRAGMENT_SHADER, fragmentShader);
    glLinkProgram(program);
    // A shader that failed to compile also fails the link, so this one check covers both.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char why[512] = "";
        glGetProgramInfoLog(program, sizeof why, nullptr, why);
        Log::Error("The graphics driver refuses a shader: ", why);
    }
    return program;
}

void DescribeAttribute(GLuint index, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(index);
    // Bytes are normalised, so that 255 reaches the shader as 1; floats pass as they are.
    glVertexAttribPointer(index, count, type, type != GL_FLOAT, sizeof(Corner), reinterpret_cast<void*>(offset));
}

// Blends each of the four bytes on its own: 0 and 200 at t = 0.25 give 50. Two equal alphas stay
// exact, so an opaque polygon is still opaque after a cut.
uint32_t Mix(uint32_t from, uint32_t to, float t) {
    if (from == to) return from;
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        mixed |= static_cast<uint32_t>(RoundToInt(Lerp(from >> shift & 0xFF, to >> shift & 0xFF, t))) << shift;
    }
    return mixed;
}

}  // namespace

// Walks the edges, keeping corners with depth of at least 0 and adding one where an edge crosses
// the plane. Depths 3 and -1 cross at t = 3 / (3 + 1) = 0.75. The result may be empty.
void ClipPolygon(std::vector<Corner>& polygon, const HalfPlane& plane, Vec2 Corner::*by) {
    const auto depth = [&](const Corner& corner) { return Dot(corner.*by, plane.normal) - plane.distance; };
    if (std::all_of(polygon.begin(), polygon.end(), [&](const Corner& corner) { return depth(corner) >= 0; })) return;

    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        // Copies, not references: push_back below may move the vector's storage.
        const Corner from = polygon[i];
        const Corner to = polygon[(i + 1) % count];
        if (depth(from) >= 0) polygon.push_back(from);
        if ((depth(from) >= 0) == (depth(to) >= 0)) continue;
        const float t = depth(from) / (depth(from) - depth(to));
        polygon.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Mix(from.color, to.color, t)});
    }
    // The new outline was appended behind the old one, which goes now.
    polygon.erase(polygon.begin(), polygon.begin() + count);
}

Batch::Batch(DrawStats& frameStats)
    : stats(frameStats),
      colorProgram(Link(kColorShader)),
      maskProgram(Link(kMaskShader)),
      flatProgram(Link(kFlatShader)) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    // Flush uploads to these bindings without binding them again, so they must stay bound, as must
    // the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DescribeAttribute(0, 2, GL_FLOAT, offsetof(Corner, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Corner, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Corner, color));
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // For premultiplied colours: alpha 1 covers what is there, and alpha 0 adds to it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Batch::~Batch() {
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(colorProgram);
    glDeleteProgram(maskProgram);
    glDeleteProgram(flatProgram);
}

void Batch::Target(unsigned framebuffer, int width, int height) {
    // What waits belongs to the old framebuffer and is scaled by the old size, so it goes out
    // before either changes.
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    size = {static_cast<float>(width), static_cast<float>(height)};
    clips = {{{{}, size}}};
    planes.clear();
    maskDepth = 0;
    maskBounds.clear();
    ApplyMasks();
}

void Batch::Add(unsigned texture, std::span<const Corner> convex, Texels texels) {
    // A mask's shape is drawn as it is: its shader reads the texture, and leaves the screen to blending.
    const bool flat = texels == Texels::White && !drawingMask;
    const bool opaque = texels != Texels::Any && !drawingMask &&
                        std::ranges::all_of(convex, [](const Corner& corner) { return corner.color >> 24 == 0xFF; });
    if (texture != currentTexture || flat != currentFlat || opaque != currentOpaque) Flush();
    currentTexture = texture;
    currentFlat = flat;
    currentOpaque = opaque;
    if (planes.empty()) return Append(convex);
    clipped.assign(convex.begin(), convex.end());
    for (const HalfPlane& plane : planes) ClipPolygon(clipped, plane);
    Append(clipped);
}

void Batch::Append(std::span<const Corner> convex) {
    if (drawingMask) {
        for (const Corner& corner : convex) maskBounds.back() = maskBounds.back().Including(corner.position);
    }
    const auto first = static_cast<uint32_t>(corners.size());
    corners.insert(corners.end(), convex.begin(), convex.end());
    // A fan around the first corner: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4). Fewer
    // than three, as a clip may leave, give no triangle.
    for (uint32_t i = 2; i < convex.size(); ++i) indices.insert(indices.end(), {first, first + i - 1, first + i});
}

void Batch::Flush() {
    if (!indices.empty()) {
        UseProgram(drawingMask ? maskProgram : currentFlat ? flatProgram : colorProgram);
        // Equal means out of step, since blending should be the opposite of opaque. The flag
        // mirrors OpenGL's state to spare needless switches.
        if (blending == currentOpaque) {
            blending = !currentOpaque;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, currentTexture);
        glBufferData(GL_ARRAY_BUFFER, corners.size() * sizeof(Corner), corners.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(indices.size() / 3);
    }
    corners.clear();
    indices.clear();
}

void Batch::PushClip(std::span<const Vec2> convex) {
    float area = 0;
    // Starts inside out, so that the outline's own points set its sides.
    Rect box{Visible().max, Visible().min};
    for (size_t i = 0; i < convex.size(); ++i) {
        // Adds up to twice the signed area: positive if the outline runs anticlockwise with y up,
        // negative if clockwise.
        area += Cross(convex[i] - convex[0], convex[(i + 1) % convex.size()] - convex[0]);
        box = box.Including(convex[i]);
    }
    const Rect outer = Visible();
    // The plane count is taken before this clip adds its own, so PopClip can cut the list back to
    // it.
    clips.push_back({{{std::max(box.min.x, outer.min.x), std::max(box.min.y, outer.min.y)},
                      {std::min(box.max.x, outer.max.x), std::min(box.max.y, outer.max.y)}},
                     planes.size()});
    if (area == 0) return planes.push_back({{}, 1});  // Holds nowhere.
    for (size_t i = 0; i < convex.size(); ++i) {
        const Vec2 edge = convex[(i + 1) % convex.size()] - convex[i];
        // The edge turned a quarter to the left points inward on an anticlockwise outline; the
        // sign flips it for a clockwise one. An edge along (4, 0) gives (0, 1).
        const Vec2 inward = Vec2{-edge.y, edge.x}.Normalized() * Sign(area);
        planes.push_back({inward, Dot(inward, convex[i])});
    }
}

void Batch::PopClip() {
    // The first clip is the whole target and stays, for Visible reads the last one.
    if (clips.size() == 1) return Log::Error("PopClip without PushClip");
    planes.resize(clips.back().planeCount);
    clips.pop_back();
}

void Batch::BeginMask() {
    Flush();
    if (maskDepth >= kStencilBits) Log::Error("Masks are nested too deep");
    // The bit is clear: the target was cleared with it, and every mask before clears it again as it is popped.
    glStencilMask(1u << maskDepth % kStencilBits);
    maskBounds.resize(maskDepth + 1);
    maskBounds.back() = {size, {}};
    glEnable(GL_STENCIL_TEST);
    // Every fragment passes and writes 0xFF, but the stencil mask lets only this depth's bit
    // through.
    glStencilFunc(GL_ALWAYS, 0xFF, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    drawingMask = true;
}

void Batch::EndMask(bool inside) {
    // Must come before ApplyMasks, which ends drawingMask: the shape has to go out with the mask's
    // shader and stencil state.
    Flush();
    const unsigned bit = 1u << maskDepth++ % kStencilBits;
    maskBits = inside ? maskBits | bit : maskBits & ~bit;
    ApplyMasks();
}

void Batch::PopMask() {
    if (maskDepth == 0) return Log::Error("PopMask without PushMask");
    // What waits still needs the bit that is about to be cleared.
    Flush();
    --maskDepth;
    ClearMask(maskDepth);
    ApplyMasks();
}

void Batch::ClearMask(int depth) {
    if (static_cast<size_t>(depth) >= maskBounds.size()) return;
    const Rect& drawn = maskBounds[depth];
    // One pixel more all round, for whatever the rasteriser counted in at the edges.
    const int left = std::max(FloorToInt(drawn.min.x) - 1, 0);
    const int bottom = std::max(FloorToInt(drawn.min.y) - 1, 0);
    const int right = std::min(CeilToInt(drawn.max.x) + 1, static_cast<int>(size.x));
    const int top = std::min(CeilToInt(drawn.max.y) + 1, static_cast<int>(size.y));
    // This ends the life of `drawn`, so the four sides are worked out before it.
    maskBounds.resize(depth);
    // A shape that drew nothing left its bounds inside out, and there is nothing to clear.
    if (left >= right || bottom >= top) return;
    glStencilMask(1u << depth % kStencilBits);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void Batch::UseProgram(unsigned program) const {
    glUseProgram(program);
    // Each program keeps its own uniforms, and the size changes with the target, so the scale is
    // set at every use.
    glUniform2f(glGetUniformLocation(program, "toClip"), 2 / size.x, 2 / size.y);
}

void Batch::ApplyMasks() {
    drawingMask = false;
    if (maskDepth == 0) return glDisable(GL_STENCIL_TEST);
    // All the masks in force must agree at once: inside at depth 0 and outside at depth 1 compare
    // the low two bits with 01.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(maskBits), (1u << std::min(maskDepth, kStencilBits)) - 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace roam
