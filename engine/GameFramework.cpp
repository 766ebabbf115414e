/*
 * Gives gameplay classes descriptors that can be looked up by path name, and supplies the default
 * behaviour of the HUD, the player controller and the quit request. StaticClass() returns the
 * address of one static descriptor per class, so classes are compared by pointer and linked to
 * their base through Super. The registry lists are shared by the whole process. HUD drawing goes
 * through Canvas and input queries through World; while these are null, calls draw nothing or
 * answer false.
 */
#include "engine/GameFramework.h"

#include <map>
#include <string>
#include <vector>

// Walks from this class up through Super, so a class counts as a child of itself. A null Other
// gives false, because the loop ends before C could equal it.
bool UClass::IsChildOf(const UClass* Other) const
{
	for (const UClass* C = this; C; C = C->Super)
	{
		if (C == Other)
		{
			return true;
		}
	}
	return false;
}

FString UClass::GetPathName() const
{
	return FString::FromAscii(Package) + u"." + FString::FromAscii(Name);
}

namespace
{
struct FRegistryData
{
	std::vector<std::string> Modules;
	std::vector<const UClass*> Classes;
	std::map<std::string, std::vector<std::string>> Enums;
};

FRegistryData& Registry()
{
	// Built on the first call, so registrations made during static initialisation work whichever
	// source file runs first.
	static FRegistryData Data;
	return Data;
}
}

void FObjectRegistry::RegisterModule(const char* ModuleName)
{
	Registry().Modules.emplace_back(ModuleName);
}

// The comparison is exact, case included, unlike FindClass.
bool FObjectRegistry::IsModuleRegistered(const char* ModuleName)
{
	for (const std::string& M : Registry().Modules)
	{
		if (M == ModuleName)
		{
			return true;
		}
	}
	return false;
}

void FObjectRegistry::RegisterClass(const UClass* Class)
{
	// Only the pointer is kept, so the descriptor must live as long as lookups may happen.
	Registry().Classes.push_back(Class);
}

const UClass* FObjectRegistry::FindClass(const FString& PathName)
{
	// Registration order decides between duplicates: the first matching path wins.
	for (const UClass* C : Registry().Classes)
	{
		if (C->GetPathName().Equals(PathName, ESearchCase::IgnoreCase))
		{
			return C;
		}
	}
	return nullptr;
}

void FObjectRegistry::RegisterEnum(const char* Package, const char* EnumName, std::initializer_list<const char*> Names)
{
	// Package "/Script/MyGame" and enum "EMode" share the key "/Script/MyGame.EMode". Registering
	// the same key again replaces the earlier names.
	std::vector<std::string>& Out = Registry().Enums[std::string(Package) + "." + EnumName];
	Out.assign(Names.begin(), Names.end());
}

TArray<FString> FObjectRegistry::FindEnumNames(const char* Package, const char* EnumName)
{
	TArray<FString> Out;
	// Uses find, since operator[] would add an empty entry for every unknown enum asked about.
	const auto It = Registry().Enums.find(std::string(Package) + "." + EnumName);
	if (It != Registry().Enums.end())
	{
		for (const std::string& Name : It->second)
		{
			Out.Add(FString::FromAscii(Name));
		}
	}
	return Out;
}

const UClass* AActor::StaticClass()
{
	// The null Super ends IsChildOf's walk; the null factory means no instance can be made through
	// this descriptor.
	static const UClass Class{"Actor", "/Script/Engine", nullptr, nullptr};
	return &Class;
}

const UClass* AHUD::StaticClass()
{
	static const UClass Class{"HUD", "/Script/Engine", AActor::StaticClass(), []() -> AActor* { return new AHUD(); }};
	return &Class;
}

const UClass* APlayerController::StaticClass()
{
	static const UClass Class{"PlayerController", "/Script/Engine", AActor::StaticClass(),
		[]() -> AActor* { return new APlayerController(); }};
	return &Class;
}

const UClass* APawn::StaticClass()
{
	static const UClass Class{"Pawn", "/Script/Engine", AActor::StaticClass(), nullptr};
	return &Class;
}

const UClass* AGameModeBase::StaticClass()
{
	static const UClass Class{"GameModeBase", "/Script/Engine", AActor::StaticClass(),
		[]() -> AActor* { return new AGameModeBase(); }};
	return &Class;
}

void AHUD::DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH)
{
	if (!Canvas || !Canvas->Sink)
	{
		return;
	}
	Canvas->Sink->DrawRect(FCanvasRectCall{RectColor, ScreenX, ScreenY, ScreenW, ScreenH});
}

void AHUD::DrawTexture(const UTexture2D* Texture, float ScreenX, float ScreenY, float ScreenW, float ScreenH,
	float TextureU, float TextureV, float TextureUWidth, float TextureVHeight, FLinearColor TintColor,
	EBlendMode BlendMode, float Scale, bool bScalePosition, float Rotation, FVector2D RotPivot)
{
	if (!Canvas || !Canvas->Sink || !Texture)
	{
		return;
	}
	FCanvasTextureCall Call;
	Call.Texture = Texture;
	Call.X = ScreenX;
	Call.Y = ScreenY;
	Call.W = ScreenW;
	Call.H = ScreenH;
	Call.U = TextureU;
	Call.V = TextureV;
	Call.UW = TextureUWidth;
	Call.VH = TextureVHeight;
	Call.Tint = TintColor;
	Call.BlendMode = BlendMode;
	Call.Scale = Scale;
	Call.bScalePosition = bScalePosition;
	Call.Rotation = Rotation;
	Call.RotPivot = RotPivot;
	Canvas->Sink->DrawTexture(Call);
}

bool APlayerController::GetMousePosition(float& LocationX, float& LocationY) const
{
	// On false the two outputs keep whatever the caller had in them.
	if (!World || !World->Input.bMouseInViewport)
	{
		return false;
	}
	LocationX = float(World->Input.MousePosition.X);
	LocationY = float(World->Input.MousePosition.Y);
	return true;
}

bool APlayerController::IsInputKeyDown(const FKey& Key) const
{
	if (!World)
	{
		return false;
	}
	// The left button has its own flag; every other key or button is down only if its name is in
	// KeysDown.
	if (Key == EKeys::LeftMouseButton)
	{
		return World->Input.bLeftButtonDown;
	}
	return World->Input.KeysDown.count(Key.GetName()) != 0;
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	// No input bindings of our own: the event is not consumed here.
	return false;
}

bool APlayerController::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force,
	FDateTime DeviceTimestamp, uint32 TouchpadIndex)
{
	return false;
}

void UGameplayStatics::QuitGame(const AActor* WorldContextObject, APlayerController* SpecificPlayer,
	EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions)
{
	// Only raises a flag on the world, so the caller's code runs on normally. Without a context
	// object or its world the request is dropped, and the other three arguments have no effect.
	if (WorldContextObject && WorldContextObject->GetWorld())
	{
		WorldContextObject->GetWorld()->bQuitRequested = true;
	}
}
