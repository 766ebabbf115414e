// FRecordingCanvas: a canvas sink that keeps every DrawRect and DrawTexture with all
// its arguments, in order (for a texture also its object name at the time of the call),
// so tests can check positions, rectangles, colours and draw order without pixels.
#pragma once

#include "engine/Canvas.h"

class FRecordingCanvas : public ICanvasSink
{
public:
	void DrawRect(const FCanvasRectCall& Call) override;
	void DrawTexture(const FCanvasTextureCall& Call) override;

	const TArray<FCanvasDrawCall>& GetCalls() const { return Calls; }
	int32 Num() const { return Calls.Num(); }
	void Clear() { Calls.Empty(); }

	// Every rect call, in order.
	TArray<FCanvasRectCall> RectCalls() const;
	// Every texture call, in order.
	TArray<FCanvasTextureCall> TextureCalls() const;
	// The texture calls of the texture of this exact name, in order.
	TArray<FCanvasTextureCall> TextureCallsOf(const FString& TextureName) const;
	// The rect calls of this colour (each channel within Tolerance), in order.
	TArray<FCanvasRectCall> RectsOfColor(const FLinearColor& Color, float Tolerance = 1.e-4f) const;
	// Index in GetCalls() of the first call of this texture name at or after From; -1 when none.
	int32 FindTextureCall(const FString& TextureName, int32 From = 0) const;

	// One line a call, for failure messages.
	FString Describe() const;

private:
	TArray<FCanvasDrawCall> Calls;
};
