/*
 * Holds the GLSL text of three programs as vertex and fragment pairs: instanced meshes, ready-made
 * vertices and shadow depth. The stages of a pair meet through varyings of the same name and type,
 * so a change to one in either string must be made in the other too. The location numbers match
 * the Attribute enum and the numbers tested in uMode match MeshMode. The depth the last pair
 * writes from the light's side is what lightReaching() in the mesh fragment source compares
 * against.
 */
#include "platform/render/gles/gl_shaders.h"

namespace engine::gl {

// The #version directive has to be the very first thing in the string, so nothing may come between
// the opening parenthesis and it. The model matrix arrives as four column attributes, locations 3
// to 6. A normal of zero length skips normalize(), which would divide by zero, and gets no shadow
// offset. vNormal leaves here unnormalised; the fragment stage normalises it after interpolation.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aVertexColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowCoord;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Normals through the inverse transpose, so squashed objects still light right.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = aColor * aVertexColor;
    // Looked up a little off the surface, so that a surface does not shadow itself.
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
    vShadowCoord = uLightViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// A point outside the shadow map counts as lit. With two of four taps lit and a strength of 0.8,
// lightReaching() gives mix(1, 0.5, 0.8) = 0.6. Glossiness 0.5 gives shininess 52 and a highlight
// peak of 0.3 times uSpecular. In gradient mode a height range of 0 to 10 puts y = 2.5 at t =
// 0.25; a reversed range works as well, and a span near zero becomes 1e-5 to avoid dividing by
// zero. The weights w add up to 1, so slanted faces blend the three colours.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowCoord;
uniform int uMode;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform bool uShadowOn;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uRim;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform float uSpecular;
uniform vec4 uColorLow;
uniform vec4 uColorHigh;
uniform vec4 uColorX;
uniform vec4 uColorY;
uniform bvec2 uHasColorXY;
uniform vec2 uHeightRange;
uniform vec4 uColor1;
uniform vec4 uColor2;
uniform vec4 uViewport;
out vec4 fragColor;
// How much of the light reaches here: four comparing taps, each filtered by the hardware, so
// shadow edges come out soft.
float lightReaching() {
    if (!uShadowOn) return 1.0;
    vec3 p = vShadowCoord.xyz / vShadowCoord.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.8, -0.8) * t, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.8, -0.8) * t, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-0.8, 0.8) * t, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.8, 0.8) * t, p.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    // Faces are not culled: a face seen from behind lights as its front would.
    if (dot(n, toEye) < 0.0) n = -n;
    vec4 colour;
    if (uMode == 0) {
        vec3 toLight = -uLightDirection;
        float visible = lightReaching();
        float diffuse = max(dot(n, toLight), 0.0) * visible;
        vec3 halfway = normalize(toLight + toEye);
        float shininess = mix(8.0, 96.0, uGlossiness);
        float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uGlossiness * 0.6 * uSpecular : 0.0;
        // Hemisphere ambient: the sky's colour from above, the ground's from below.
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        // A soft light along the outline lifts objects off what is behind them.
        float edge = 1.0 - max(dot(n, toEye), 0.0);
        vec3 rim = uAmbientSky * (uRim * edge * edge * edge) * (0.5 + 0.5 * base.rgb);
        colour = vec4(base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular + rim, base.a);
    } else if (uMode == 1) {
        colour = base;
    } else if (uMode == 2) {
        float span = uHeightRange.y - uHeightRange.x;
        float t = clamp((vWorld.y - uHeightRange.x) / (abs(span) < 1e-5 ? 1e-5 : span), 0.0, 1.0);
        vec4 height = mix(uColorLow, uColorHigh, t);
        vec3 w = abs(n);
        w /= max(w.x + w.y + w.z, 1e-5);
        vec4 cx = uHasColorXY.x ? uColorX : height;
        vec4 cy = uHasColorXY.y ? uColorY : height;
        colour = (height * w.z + cx * w.x + cy * w.y) * base;
        colour.rgb *= mix(1.0, lightReaching(), 0.6);
    } else {
        float t = clamp((gl_FragCoord.y - uViewport.y) / max(uViewport.w, 1.0), 0.0, 1.0);
        colour = mix(uColor1, uColor2, t) * base;
    }
    fragColor = colour;
}
)";

// Positions go straight through the view projection with no model matrix, so they must already be
// in the space it expects. Location 7 is read per vertex here.
const char* const kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The texture is sampled on each draw, so a draw in plain colour needs a white texture bound to
// keep its colour.
const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Takes position and matrix columns at the same locations as kMeshVertex, so one vertex array
// layout can serve both programs. The model transform must stay the same as there, or shadows
// would drift from their objects.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Depth is written without the shader's help, so main() stays empty, but an ES 3.0 program does
// not link without a fragment stage.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace engine::gl
