// The HUD canvas: its size, its drawing context (transform stack, DPI scale, render
// target) and the sink that the two drawing calls go to. A sink is a backend: the
// recording canvas keeps the calls, the SDL renderer draws them into pixels.
#pragma once

#include "engine/Containers.h"
#include "engine/LinearColor.h"
#include "engine/MathTypes.h"
#include "engine/Texture.h"

enum EBlendMode : uint8
{
	BLEND_Opaque,
	BLEND_Masked,
	BLEND_Translucent,
	BLEND_Additive,
};

// One DrawRect: a filled rectangle, blended translucently.
struct FCanvasRectCall
{
	FLinearColor Color;
	float X = 0.f;
	float Y = 0.f;
	float W = 0.f;
	float H = 0.f;
};

// One DrawTexture: a textured quad with a UV crop (a negative UV width mirrors), a tint,
// and a rotation in degrees about the pivot (fractions of the quad; positive turns
// clockwise on screen).
struct FCanvasTextureCall
{
	const UTexture2D* Texture = nullptr;
	float X = 0.f;
	float Y = 0.f;
	float W = 0.f;
	float H = 0.f;
	float U = 0.f;
	float V = 0.f;
	float UW = 1.f;
	float VH = 1.f;
	FLinearColor Tint = FLinearColor::White;
	EBlendMode BlendMode = BLEND_Translucent;
	float Scale = 1.f;
	bool bScalePosition = false;
	float Rotation = 0.f;
	FVector2D RotPivot = FVector2D(0.5, 0.5);
};

class ICanvasSink
{
public:
	virtual ~ICanvasSink() = default;
	virtual void DrawRect(const FCanvasRectCall& Call) = 0;
	virtual void DrawTexture(const FCanvasTextureCall& Call) = 0;
};

// Draws nothing: frames that are run but never shown (a warm-up frame, frames no
// snapshot asked for).
class FDiscardingSink final : public ICanvasSink
{
public:
	void DrawRect(const FCanvasRectCall&) override {}
	void DrawTexture(const FCanvasTextureCall&) override {}
};

// A render target's pixel size.
class FRenderTarget
{
public:
	FVector2D SizeXY;
	FVector2D GetSizeXY() const { return SizeXY; }
};

// The drawing context behind a UCanvas.
class FCanvas
{
public:
	// Bottom first; the top entry is the current transform.
	TArray<FMatrix> TransformStack = {FMatrix::Identity()};
	float DPIScale = 1.f;
	FRenderTarget* RenderTarget = nullptr;

	const TArray<FMatrix>& GetTransformStack() const { return TransformStack; }
	float GetDPIScale() const { return DPIScale; }
	FRenderTarget* GetRenderTarget() const { return RenderTarget; }
};

class UCanvas
{
public:
	int32 SizeX = 0; // drawable size in pixels
	int32 SizeY = 0;
	FCanvas* Canvas = nullptr; // the drawing context, null when there is none
	ICanvasSink* Sink = nullptr;
};

// One drawing call as an entry of a list: what a recording sink keeps and a replay
// draws again. TextureName is the texture's object name at the time of the call.
struct FCanvasDrawCall
{
	enum class EKind : uint8
	{
		Rect,
		Texture,
	};
	EKind Kind = EKind::Rect;
	FCanvasRectCall Rect;
	FCanvasTextureCall Texture;
	FString TextureName;
};

// Sends every call of the list to the sink, in order. The textures of the calls must
// still be alive.
void ReplayCanvasCalls(const TArray<FCanvasDrawCall>& Calls, ICanvasSink& Sink);

// The four corners of a DrawTexture quad after scaling and rotation, with their UVs, in
// the order top-left, top-right, bottom-right, bottom-left. Shared by every backend.
// Scale multiplies the size (and the position too when bScalePosition is set).
struct FQuadVertex
{
	float X, Y, U, V;
};
void ComputeTextureQuad(const FCanvasTextureCall& Call, FQuadVertex Out[4]);
