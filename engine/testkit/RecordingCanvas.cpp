/*
 * Keeps what is drawn as one ordered list that holds rects and textures together, so an entry's
 * index is also its place in the draw order. The two draw methods append an entry and mark its
 * kind; the queries walk the list from the front and copy out the entries that match, leaving the
 * list as it was. The filtered arrays lose the index, so a check of order between rects and
 * textures has to work on the full list.
 */
#include "engine/testkit/RecordingCanvas.h"

void FRecordingCanvas::DrawRect(const FCanvasRectCall& Call)
{
	FCanvasDrawCall& Entry = Calls[Calls.AddDefaulted()];
	Entry.Kind = FCanvasDrawCall::EKind::Rect;
	Entry.Rect = Call;
}

void FRecordingCanvas::DrawTexture(const FCanvasTextureCall& Call)
{
	FCanvasDrawCall& Entry = Calls[Calls.AddDefaulted()];
	Entry.Kind = FCanvasDrawCall::EKind::Texture;
	Entry.Texture = Call;
	// Name searches and Describe read this copy and never go through the texture pointer. A call
	// without a texture is kept under an empty name.
	Entry.TextureName = Call.Texture ? Call.Texture->GetName() : FString();
}

TArray<FCanvasRectCall> FRecordingCanvas::RectCalls() const
{
	TArray<FCanvasRectCall> Out;
	for (const FCanvasDrawCall& Call : Calls)
	{
		if (Call.Kind == FCanvasDrawCall::EKind::Rect)
		{
			Out.Add(Call.Rect);
		}
	}
	return Out;
}

TArray<FCanvasTextureCall> FRecordingCanvas::TextureCalls() const
{
	TArray<FCanvasTextureCall> Out;
	for (const FCanvasDrawCall& Call : Calls)
	{
		if (Call.Kind == FCanvasDrawCall::EKind::Texture)
		{
			Out.Add(Call.Texture);
		}
	}
	return Out;
}

TArray<FCanvasTextureCall> FRecordingCanvas::TextureCallsOf(const FString& TextureName) const
{
	TArray<FCanvasTextureCall> Out;
	for (const FCanvasDrawCall& Call : Calls)
	{
		if (Call.Kind == FCanvasDrawCall::EKind::Texture && Call.TextureName.Equals(TextureName))
		{
			Out.Add(Call.Texture);
		}
	}
	return Out;
}

TArray<FCanvasRectCall> FRecordingCanvas::RectsOfColor(const FLinearColor& Color, float Tolerance) const
{
	TArray<FCanvasRectCall> Out;
	for (const FCanvasDrawCall& Call : Calls)
	{
		if (Call.Kind == FCanvasDrawCall::EKind::Rect && Call.Rect.Color.Equals(Color, Tolerance))
		{
			Out.Add(Call.Rect);
		}
	}
	return Out;
}

int32 FRecordingCanvas::FindTextureCall(const FString& TextureName, int32 From) const
{
	// A negative From counts as 0, and one past the end gives -1. To step through matches, pass
	// the last result plus 1: with matches at 2 and 5, From 3 gives 5 and From 6 gives -1.
	for (int32 I = From < 0 ? 0 : From; I < Calls.Num(); ++I)
	{
		if (Calls[I].Kind == FCanvasDrawCall::EKind::Texture && Calls[I].TextureName.Equals(TextureName))
		{
			return I;
		}
	}
	return -1;
}

FString FRecordingCanvas::Describe() const
{
	FString Out;
	for (int32 I = 0; I < Calls.Num(); ++I)
	{
		const FCanvasDrawCall& Call = Calls[I];
		if (Call.Kind == FCanvasDrawCall::EKind::Rect)
		{
			const FCanvasRectCall& R = Call.Rect;
			Out += FString::Printf(u"%d: DrawRect (%.3f, %.3f, %.3f, %.3f) at %.2f %.2f size %.2f %.2f\n", I,
				R.Color.R, R.Color.G, R.Color.B, R.Color.A, R.X, R.Y, R.W, R.H);
		}
		else
		{
			const FCanvasTextureCall& T = Call.Texture;
			Out += FString::Printf(
				u"%d: DrawTexture %s at %.2f %.2f size %.2f %.2f uv %.4f %.4f %.4f %.4f tint (%.3f, %.3f, %.3f, "
				u"%.3f) rot %.2f\n",
				I, Call.TextureName, T.X, T.Y, T.W, T.H, T.U, T.V, T.UW, T.VH, T.Tint.R, T.Tint.G, T.Tint.B,
				T.Tint.A, T.Rotation);
		}
	}
	return Out;
}
