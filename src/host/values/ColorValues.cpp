// Colours, texture coordinates, blend factors and texture parameters: a constructor and one property a field.

#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

// A constructor that takes each field in order as an optional argument. Fields keep the argument's low bits.
template <class T, class Field, class... Numbers>
void assignFields(T& value, std::optional<Numbers>... numbers) {
    value = {static_cast<Field>(numbers.value_or(0))...};
}

template <class T>
struct ColorRecord : ValueRecord<T> {
    static constexpr auto getter_r = &T::r, setter_r = &T::r;
    static constexpr auto getter_g = &T::g, setter_g = &T::g;
    static constexpr auto getter_b = &T::b, setter_b = &T::b;
};

template <class T, class Channel>
struct AlphaColorRecord : ColorRecord<T> {
    static constexpr MemberOptions kInitOptions{.keywords = {"r", "g", "b", "a"}};
    static constexpr auto __init__ = &assignFields<T, decltype(T::a), Channel, Channel, Channel, Channel>;

    static constexpr auto getter_a = &T::a, setter_a = &T::a;
};

}  // namespace

struct CPyColor3B : ColorRecord<Color3B> {
    static constexpr MemberOptions kInitOptions{.keywords = {"r", "g", "b"}};
    static constexpr auto __init__ = &assignFields<Color3B, uint8_t, int, int, int>;
};

KESTAR_BIND(CPyColor3B) {
    KESTAR_PROPERTIES(r, g, b);
}

struct CPyColor4B : AlphaColorRecord<Color4B, int> {};

KESTAR_BIND(CPyColor4B) {
    KESTAR_PROPERTIES(r, g, b, a);
}

struct CPyColor4F : AlphaColorRecord<Color4F, float> {};

KESTAR_BIND(CPyColor4F) {
    KESTAR_PROPERTIES(r, g, b, a);
}

struct CPyTex2F : ValueRecord<Tex2F> {
    static constexpr MemberOptions kInitOptions{.keywords = {"u", "v"}};
    static constexpr auto __init__ = &assignFields<Tex2F, float, float, float>;

    static constexpr auto getter_u = &Tex2F::u, setter_u = &Tex2F::u;
    static constexpr auto getter_v = &Tex2F::v, setter_v = &Tex2F::v;
};

KESTAR_BIND(CPyTex2F) {
    KESTAR_PROPERTIES(u, v);
}

struct CPyBlendFunc : ValueRecord<BlendFunc> {
    static constexpr MemberOptions kInitOptions{.keywords = {"src", "dst"}};
    static constexpr auto __init__ = &assignFields<BlendFunc, uint32_t, unsigned, unsigned>;

    static constexpr auto getter_src = &BlendFunc::src, setter_src = &BlendFunc::src;
    static constexpr auto getter_dst = &BlendFunc::dst, setter_dst = &BlendFunc::dst;
};

KESTAR_BIND(CPyBlendFunc) {
    KESTAR_PROPERTIES(src, dst);
}

struct CPyTexParams : ValueRecord<TexParams> {
    static constexpr MemberOptions kInitOptions{.keywords = {"minFilter", "magFilter", "wrapS", "wrapT"}};
    static constexpr auto __init__ = &assignFields<TexParams, uint32_t, unsigned, unsigned, unsigned, unsigned>;

    static constexpr auto getter_minFilter = &TexParams::minFilter, setter_minFilter = &TexParams::minFilter;
    static constexpr auto getter_magFilter = &TexParams::magFilter, setter_magFilter = &TexParams::magFilter;
    static constexpr auto getter_wrapS = &TexParams::wrapS, setter_wrapS = &TexParams::wrapS;
    static constexpr auto getter_wrapT = &TexParams::wrapT, setter_wrapT = &TexParams::wrapT;
};

KESTAR_BIND(CPyTexParams) {
    KESTAR_PROPERTIES(minFilter, magFilter, wrapS, wrapT);
}

}  // namespace vantor2dpython
