#include "platform/render/gles/gl_shaders.h"

namespace engine::gl {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Normals through the inverse transpose, so squashed objects still light right.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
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
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    // Faces are not culled: a face seen from behind lights as its front would.
    if (dot(n, toEye) < 0.0) n = -n;
    vec4 colour;
    if (uMode == 0) {
        vec3 toLight = -uLightDirection;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 halfway = normalize(toLight + toEye);
        float shininess = mix(8.0, 96.0, uGlossiness);
        float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uGlossiness * 0.6 : 0.0;
        colour = vec4(base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular, base.a);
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
    } else {
        float t = clamp((gl_FragCoord.y - uViewport.y) / max(uViewport.w, 1.0), 0.0, 1.0);
        colour = mix(uColor1, uColor2, t) * base;
    }
    fragColor = colour;
}
)";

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

}  // namespace engine::gl
