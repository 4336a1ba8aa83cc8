// Vertices and quads. Their members are handed out as views, so that `quad.tl.colors.r = 9` changes the quad.

#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

template <class T, auto Member>
PyRef viewOf(ValueRecord<T>& self) {
    return makeView(self.value().*Member, &self);
}

template <class T>
struct VertexRecord : ValueRecord<T> {
    static constexpr MemberOptions kInitOptions{.keywords = {"vertices", "colors", "texCoords"}};
    static void __init__(T& vertex, std::optional<decltype(T::vertices)> position,
                         std::optional<decltype(T::colors)> color, std::optional<Tex2F> texCoords) {
        vertex = {position.value_or(vertex.vertices), color.value_or(vertex.colors),
                  texCoords.value_or(vertex.texCoords)};
    }

    static constexpr auto getter_vertices = &viewOf<T, &T::vertices>;
    static constexpr auto setter_vertices = &T::vertices;
    static constexpr auto getter_colors = &viewOf<T, &T::colors>;
    static constexpr auto setter_colors = &T::colors;
    static constexpr auto getter_texCoords = &viewOf<T, &T::texCoords>;
    static constexpr auto setter_texCoords = &T::texCoords;
};

template <class T>
struct QuadRecord : ValueRecord<T> {
    using Corner = std::optional<decltype(T::tl)>;

    // The second and third arguments go to the corner opposite the one their keyword names. Scripts rely on it.
    static constexpr MemberOptions kInitOptions{.keywords = {"tl", "bl", "tr", "br"}};
    static void __init__(T& quad, Corner first, Corner second, Corner third, Corner fourth) {
        quad.tl = first.value_or(quad.tl);
        quad.tr = second.value_or(quad.tr);
        quad.bl = third.value_or(quad.bl);
        quad.br = fourth.value_or(quad.br);
    }

    static constexpr auto getter_tl = &viewOf<T, &T::tl>;
    static constexpr auto setter_tl = &T::tl;
    static constexpr auto getter_bl = &viewOf<T, &T::bl>;
    static constexpr auto setter_bl = &T::bl;
    static constexpr auto getter_tr = &viewOf<T, &T::tr>;
    static constexpr auto setter_tr = &T::tr;
    static constexpr auto getter_br = &viewOf<T, &T::br>;
    static constexpr auto setter_br = &T::br;
};

}  // namespace

#define KESTAR_BIND_VALUE(T, Base, ...) \
    struct CPy##T : Base<T> {};         \
    KESTAR_BIND(CPy##T) {               \
        KESTAR_PROPERTIES(__VA_ARGS__); \
    }

// clang-format off
KESTAR_BIND_VALUE(V2F_C4B_T2F, VertexRecord, vertices, colors, texCoords)
KESTAR_BIND_VALUE(V2F_C4F_T2F, VertexRecord, vertices, colors, texCoords)
KESTAR_BIND_VALUE(V3F_C4B_T2F, VertexRecord, vertices, colors, texCoords)
KESTAR_BIND_VALUE(Quad2, QuadRecord, tl, bl, tr, br)
KESTAR_BIND_VALUE(Quad3, QuadRecord, tl, bl, tr, br)
KESTAR_BIND_VALUE(T2F_Quad, QuadRecord, tl, bl, tr, br)
KESTAR_BIND_VALUE(V2F_C4B_T2F_Quad, QuadRecord, tl, bl, tr, br)
KESTAR_BIND_VALUE(V2F_C4F_T2F_Quad, QuadRecord, tl, bl, tr, br)
KESTAR_BIND_VALUE(V3F_C4B_T2F_Quad, QuadRecord, tl, bl, tr, br)
// clang-format on

}  // namespace vantor2dpython
