#include "game/ui/SumletDialogRadioButton.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElementRadioButton.h"

#include <cmath>

namespace {

// The ring, one logical pixel wide, and when checked a dot in its middle, on size x size pixels
// in colour (its alpha ignored): each pixel takes the share of its 4 x 4 samples that fall on them.
SDL_Surface *DrawRing(int size, Uint32 color, bool checked)
{
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
	if (!surface) {
		return nullptr;
	}
	const float unit = (float)size / SumletDialogRadioButton::RING_SIZE;
	const float middle = size / 2.0f;
	// Never thinner than a pixel of the screen, or it would fade away.
	const float inner = middle - SDL_max(unit, 1.0f);
	const float dot = 3.0f * unit;
	const int kSamples = 4;
	for (int y = 0; y < size; ++y) {
		Uint32 *row = (Uint32 *)((Uint8 *)surface->pixels + y * surface->pitch);
		for (int x = 0; x < size; ++x) {
			int covered = 0;
			for (int sy = 0; sy < kSamples; ++sy) {
				for (int sx = 0; sx < kSamples; ++sx) {
					const float distance = std::hypot(x + (sx + 0.5f) / kSamples - middle, y + (sy + 0.5f) / kSamples - middle);
					covered += (distance <= middle && distance >= inner) || (checked && distance <= dot);
				}
			}
			const Uint32 alpha = (Uint32)(covered * 255 / (kSamples * kSamples));
			row[x] = (alpha << 24) | (color & 0xFFFFFF);
		}
	}
	return surface;
}

}

SumletDialogRadioButton::~SumletDialogRadioButton()
{
	if (m_picture) {
		m_screen->FreeImage(m_picture);
	}
}

void SumletDialogRadioButton::Init(UIElement *element)
{
	SumletDialogDrawEngine::Init(element);
	element->SetSize(BUTTON_SIZE, BUTTON_SIZE, false, false);
	// The label's middle on the ring's: both at the middle of the 20-pixel button.
	element->GetTextArea()->SetAnchor(LEFT, LEFT, element, LABEL_OFFSET, 0);
	element->GetImageArea()->SetAnchor(LEFT, LEFT, element, LABEL_OFFSET, 0);
}

void SumletDialogRadioButton::Draw()
{
	SumletDialogDrawEngine::Draw();

	const Uint32 color = m_element->GetCurrentColor();
	const bool checked =
		m_element->IsA(UIElementRadioButton::GetType()) && static_cast<UIElementRadioButton *>(m_element)->IsChecked();
	float scaleX = 1.0f, scale = 1.0f;
	SDL_RenderGetScale(m_screen->GetRenderer(), &scaleX, &scale);
	const int size = SDL_max((int)SDL_roundf(RING_SIZE * (scale > 0.0f ? scale : 1.0f)), 1);
	if (!m_picture || size != m_pictureSize || color != m_pictureColor || checked != m_pictureChecked) {
		if (m_picture) {
			m_screen->FreeImage(m_picture);
		}
		SDL_Surface *surface = DrawRing(size, color, checked);
		m_picture = surface ? m_screen->CreateTexture(surface) : nullptr;
		SDL_FreeSurface(surface);
		m_pictureSize = size;
		m_pictureColor = color;
		m_pictureChecked = checked;
	}
	// 5 pixels in and 5 down in the 20-pixel button.
	const SDL_Rect ring = { m_element->X() + 5, m_element->Y() + (m_element->Height() - BUTTON_SIZE) / 2 + 5, RING_SIZE, RING_SIZE };
	if (m_picture) {
		m_screen->DrawTexture(m_picture, nullptr, &ring);
	}
}
