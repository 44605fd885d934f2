/*
 * Gives the sprite drawers local names for OpenGL enumerants, so that they can call the renderer
 * without a GL header.
 */
#pragma once
// The GL enumerants the sprite group and shape drawers pass to the renderer.

#include <cstdint>

namespace korvend::sprites::gl {

// The primitive mode decides how vertices group: six vertices make three lines, two triangles or,
// as a strip, four triangles.
inline constexpr uint32_t kLines = 1;
inline constexpr uint32_t kTriangles = 4;
inline constexpr uint32_t kTriangleStrip = 5;
inline constexpr uint32_t kQuads = 7;
inline constexpr uint32_t kFront = 0x0404;
inline constexpr uint32_t kCullFace = 0x0B44;
inline constexpr uint32_t kLighting = 0x0B50;
inline constexpr uint32_t kBlend = 0x0BE2;
inline constexpr uint32_t kAmbient = 0x1200;
inline constexpr uint32_t kDiffuse = 0x1201;
inline constexpr uint32_t kSpecular = 0x1202;
inline constexpr uint32_t kEmission = 0x1600;
// Unlike the colour parameters above, which take four components, shininess is a single value.
inline constexpr uint32_t kShininess = 0x1601;
// Passed when a display list is opened, this mode records the commands without executing them.
inline constexpr uint32_t kCompile = 0x1300;
inline constexpr uint32_t kFloat = 0x1406;
inline constexpr uint32_t kModelview = 0x1700;
inline constexpr uint32_t kTexture = 0x1702;
inline constexpr uint32_t kWrapS = 0x2802;
inline constexpr uint32_t kWrapT = 0x2803;
inline constexpr uint32_t kRepeat = 0x2901;
inline constexpr uint32_t kClampToEdge = 0x812F;
inline constexpr uint32_t kMirroredRepeat = 0x8370;
inline constexpr uint32_t kVertexArray = 0x8074;
inline constexpr uint32_t kNormalArray = 0x8075;
inline constexpr uint32_t kColorArray = 0x8076;
inline constexpr uint32_t kTextureCoordArray = 0x8078;
// Further units count up from here: unit 2 is 0x84C2.
inline constexpr uint32_t kTexture0 = 0x84C0;
inline constexpr uint32_t kTextureFilterControl = 0x8500;
// Only meaningful as a parameter of the kTextureFilterControl environment target.
inline constexpr uint32_t kTextureLodBias = 0x8501;
inline constexpr uint32_t kVertexProgram = 0x8620;
inline constexpr uint32_t kFragmentProgram = 0x8804;
inline constexpr uint32_t kArrayBuffer = 0x8892;
inline constexpr uint32_t kElementArrayBuffer = 0x8893;
inline constexpr uint32_t kFuncAdd = 0x8006;
inline constexpr uint32_t kSrcAlpha = 0x0302;
// Paired with kSrcAlpha under kFuncAdd, a source alpha of 0.25 mixes a quarter of the source with
// three quarters of the destination.
inline constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
// The renderer's two texture targets.
inline constexpr uint32_t kTextureTarget = 0x9000;
inline constexpr uint32_t kSecondTextureTarget = 0x9003;

}  // namespace korvend::sprites::gl
