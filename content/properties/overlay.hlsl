// The overlay blend of animated widgets: where the background is dark the
// image darkens it, where it is light the image lightens it, so the light
// and shade of what lies below still show through the image. The renderer
// hands over the image and a copy of the background under it.
sampler2D Image : register(s0);
sampler2D Background : register(s1);

float4 PS(float4 color : COLOR0, float2 imageUv : TEXCOORD0, float2 backgroundUv : TEXCOORD1) : COLOR0
{
    float4 source = tex2D(Image, imageUv) * color;
    float4 base = tex2D(Background, backgroundUv);
    // Both arrive premultiplied; the blend works on plain colours.
    float3 blend = source.rgb / max(source.a, 0.0001);
    float3 under = base.rgb / max(base.a, 0.0001);
    float3 darker = 2.0 * under * blend;
    float3 lighter = 1.0 - 2.0 * (1.0 - under) * (1.0 - blend);
    float3 overlay = lerp(darker, lighter, step(0.5, under));
    float3 result = lerp(under, saturate(overlay), source.a);
    return float4(result * base.a, base.a);
}
