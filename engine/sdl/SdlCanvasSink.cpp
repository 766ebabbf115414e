/*
 * Turns canvas calls into quads of four corners and one colour, and draws them in one of two ways.
 * With a target surface, quads go through the layer cache, which may hold them until the frame
 * ends. With a renderer, they become SDL geometry using textures uploaded on first use and kept by
 * texture id and version. All live sinks are listed together, because the ids of destroyed
 * textures can be taken only once and each sink may have its own upload to free.
 */
#include "engine/sdl/SdlCanvasSink.h"

#include <algorithm>
#include <vector>

namespace
{
// Every live sink, so that the destroyed-texture ids (taken once from the engine) reach
// each renderer's cache.
std::vector<FSdlCanvasSink*>& LiveSinks()
{
	static std::vector<FSdlCanvasSink*> Sinks;
	return Sinks;
}

SDL_Color ToSdl(FPixelRgba Color)
{
	return SDL_Color{Color.R, Color.G, Color.B, Color.A};
}
}

FSdlCanvasSink::FSdlCanvasSink(SDL_Renderer* InRenderer, bool bInReleaseUploadedPixels)
	: Renderer(InRenderer)
	, bReleaseUploadedPixels(bInReleaseUploadedPixels)
{
	if (Renderer)
	{
		// Rects (geometry without a texture) blend with the renderer's draw mode.
		SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
	}
	LiveSinks().push_back(this);
}

FSdlCanvasSink::FSdlCanvasSink(SDL_Surface* InTarget)
	: Target(InTarget)
{
	LiveSinks().push_back(this);
}

FSdlCanvasSink::~FSdlCanvasSink()
{
	// Done while this sink is still listed, so the ids taken here reach it and the others alike.
	// The loop below then frees what is left, which needs the renderer to be still alive.
	CollectDestroyedTextures();
	for (auto& Entry : Uploads)
	{
		if (Entry.second.Handle)
		{
			SDL_DestroyTexture(Entry.second.Handle);
		}
	}
	std::vector<FSdlCanvasSink*>& Sinks = LiveSinks();
	Sinks.erase(std::remove(Sinks.begin(), Sinks.end(), this), Sinks.end());
}

FPixelRgba FSdlCanvasSink::EncodeColor(const FLinearColor& Color)
{
	return FPixelRgba{FLinearColor::EncodeSrgbChannel(Color.R), FLinearColor::EncodeSrgbChannel(Color.G),
		FLinearColor::EncodeSrgbChannel(Color.B), FLinearColor::EncodeAlpha(Color.A)};
}

void FSdlCanvasSink::DrawRect(const FCanvasRectCall& Call)
{
	// Written as a negated test so that NaN sizes are turned away along with zero and negative
	// ones.
	if (!(Call.W > 0.f) || !(Call.H > 0.f))
	{
		return;
	}
	const float X1 = Call.X + Call.W;
	const float Y1 = Call.Y + Call.H;
	const FQuadVertex Corners[4] = {{Call.X, Call.Y, 0, 0}, {X1, Call.Y, 0, 0}, {X1, Y1, 0, 0}, {Call.X, Y1, 0, 0}};
	DrawQuad(Corners, nullptr, EncodeColor(Call.Color));
}

void FSdlCanvasSink::DrawTexture(const FCanvasTextureCall& Call)
{
	if (!Call.Texture || !(Call.W * Call.Scale > 0.f) || !(Call.H * Call.Scale > 0.f))
	{
		return;
	}
	FQuadVertex Corners[4];
	ComputeTextureQuad(Call, Corners);
	DrawQuad(Corners, Call.Texture, EncodeColor(Call.Tint));
}

FRgbaImageView FSdlCanvasSink::SurfaceView() const
{
	const bool bBgra = Target && Target->format->format == SDL_PIXELFORMAT_BGRA32;
	// The rasterizer writes straight into the pixels, so a surface of another layout, or one that
	// must be locked first, gives an empty view. Callers test Pixels before drawing.
	if (!Target || (Target->format->format != SDL_PIXELFORMAT_RGBA32 && !bBgra) || SDL_MUSTLOCK(Target))
	{
		return FRgbaImageView{};
	}
	return FRgbaImageView{static_cast<uint8*>(Target->pixels), Target->w, Target->h, Target->pitch, bBgra};
}

void FSdlCanvasSink::BeginFrame()
{
	const FRgbaImageView View = SurfaceView();
	// Without a usable view no frame begins, and the matching EndFrame then returns at once.
	if (View.Pixels)
	{
		Layers.BeginFrame(View);
	}
}

void FSdlCanvasSink::EndFrame()
{
	Layers.EndFrame();
}

void FSdlCanvasSink::DrawQuad(const FQuadVertex Corners[4], const UTexture2D* Texture, FPixelRgba Color)
{
	// Runs before each quad, so uploads of dead textures are freed as drawing goes on rather than
	// only at the end.
	CollectDestroyedTextures();
	if (Target)
	{
		const FRgbaImageView View = SurfaceView();
		if (!View.Pixels)
		{
			return;
		}
		FFrameLayerCache::FQuad Quad;
		std::copy(Corners, Corners + 4, Quad.Corners);
		Quad.Color = Color;
		if (Texture)
		{
			Quad.bTextured = true;
			// The cache may draw this quad much later. Sharing the texels keeps them alive even if
			// the texture is destroyed or releases its copy before then.
			Quad.Texels = Texture->SharePixels();
			Quad.Texture.Pixels = Quad.Texels ? Quad.Texels->GetData() : nullptr;
			Quad.Texture.Width = Texture->Blueprint_GetSizeX();
			Quad.Texture.Height = Texture->Blueprint_GetSizeY();
			Quad.Texture.bBgra = Texture->GetPixelFormat() == PF_B8G8R8A8;
			Quad.Texture.bBilinear = Texture->GetResourceFilter() != TF_Nearest;
			// Id and version are how the cache knows a repeated quad: after an UpdateResource the
			// version differs, so the quad no longer matches the last frame's.
			Quad.TextureId = Texture->GetUniqueId();
			Quad.TextureVersion = Texture->GetResourceVersion();
		}
		Layers.Draw(View, std::move(Quad));
		return;
	}
	if (!Renderer)
	{
		return;
	}
	SDL_Texture* Handle = nullptr;
	if (Texture)
	{
		Handle = GetUploadedTexture(*Texture);
		// Skipped, because SDL_RenderGeometry with a null texture would fill the quad with the
		// plain colour.
		if (!Handle)
		{
			return;
		}
	}
	SDL_Vertex Vertices[4];
	for (int I = 0; I < 4; ++I)
	{
		Vertices[I].position = SDL_FPoint{Corners[I].X, Corners[I].Y};
		Vertices[I].color = ToSdl(Color);
		Vertices[I].tex_coord = SDL_FPoint{Corners[I].U, Corners[I].V};
	}
	// Two triangles that share the diagonal from corner 0 to corner 2.
	static const int Indices[6] = {0, 1, 2, 0, 2, 3};
	SDL_RenderGeometry(Renderer, Handle, Vertices, 4, Indices, 6);
}

SDL_Texture* FSdlCanvasSink::GetUploadedTexture(const UTexture2D& Texture)
{
	if (!Renderer)
	{
		return nullptr;
	}
	const uint32 Version = Texture.GetResourceVersion();
	const auto Found = Uploads.find(Texture.GetUniqueId());
	if (Found != Uploads.end() && Found->second.Version == Version)
	{
		// Up to date, or this version failed to upload: not tried again every frame.
		return Found->second.Handle;
	}
	// Makes an empty entry on first use. The version is stored before the upload is tried, so a
	// failure is remembered as a null handle until the next UpdateResource.
	FUpload& Upload = Uploads[Texture.GetUniqueId()];
	Upload.Version = Version;
	const TArray<uint8>& Pixels = Texture.GetPixels();
	if (Pixels.IsEmpty())
	{
		// Released once uploaded: the renderer's copy stands, only the filter can change.
		if (Upload.Handle)
		{
			SDL_SetTextureScaleMode(
				Upload.Handle, Texture.GetResourceFilter() == TF_Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
		}
		return Upload.Handle;
	}
	// An existing handle is reused for a new version, since a texture's size and format stay as
	// they were made.
	if (!Upload.Handle)
	{
		const Uint32 Format =
			Texture.GetPixelFormat() == PF_B8G8R8A8 ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
		Upload.Handle = SDL_CreateTexture(Renderer, Format, SDL_TEXTUREACCESS_STATIC, Texture.Blueprint_GetSizeX(),
			Texture.Blueprint_GetSizeY());
		if (!Upload.Handle)
		{
			return nullptr; // for example larger than the renderer's largest texture
		}
		SDL_SetTextureBlendMode(Upload.Handle, SDL_BLENDMODE_BLEND);
	}
	// The rows are packed without gaps, so the pitch is the width times 4 bytes: 400 for a texture
	// 100 pixels wide.
	SDL_UpdateTexture(Upload.Handle, nullptr, Pixels.GetData(), Texture.Blueprint_GetSizeX() * 4);
	SDL_SetTextureScaleMode(
		Upload.Handle, Texture.GetResourceFilter() == TF_Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
	if (bReleaseUploadedPixels)
	{
		// From here on the renderer's copy is the one this sink relies on. A sink on another
		// renderer that has not uploaded the texture yet would find no pixels, so this option
		// suits textures drawn by a single renderer.
		Texture.ReleasePixels();
	}
	return Upload.Handle;
}

void FSdlCanvasSink::ForgetDestroyed(const TArray<uint64>& Ids)
{
	for (const uint64 Id : Ids)
	{
		const auto Found = Uploads.find(Id);
		// A sink that never uploaded this texture has no entry, and the id is passed over.
		if (Found != Uploads.end())
		{
			if (Found->second.Handle)
			{
				SDL_DestroyTexture(Found->second.Handle);
			}
			Uploads.erase(Found);
		}
	}
}

void FSdlCanvasSink::CollectDestroyedTextures()
{
	// Taking the ids empties the engine's list, so they must be handed to every live sink now; a
	// sink left out would keep its upload until it is destroyed.
	const TArray<uint64> Ids = UTexture2D::TakeDestroyedIds();
	if (Ids.IsEmpty())
	{
		return;
	}
	for (FSdlCanvasSink* Sink : LiveSinks())
	{
		Sink->ForgetDestroyed(Ids);
	}
}
