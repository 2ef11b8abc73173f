/*
 * Owns the editor surface from opening to closing and carries its size and scale from one surface
 * to the next. CloseWindow stores them in the kept fields and OpenWindow applies them to the new
 * surface; saved state reads and writes the open surface, or the kept fields when there is none.
 * Parameter values pass through here in both directions between the controls and the plug-in.
 */
#include "IGEditorDelegate.h"

#include "IGraphics.h"

namespace iplug::igraphics
{
// Defined here, where IGraphics is complete, as the unique_ptr member needs it for deletion.
IGEditorDelegate::IGEditorDelegate() = default;
IGEditorDelegate::~IGEditorDelegate() = default;

IGraphics* IGEditorDelegate::CreateGraphics()
{
  return mGraphicsFactory ? mGraphicsFactory() : nullptr;
}

void IGEditorDelegate::LayoutUI(IGraphics* graphics)
{
  if (mLayoutFunction)
    mLayoutFunction(graphics);
}

void* IGEditorDelegate::OpenWindow(void* parent)
{
  if (!mGraphics)
  {
    // Takes ownership of the raw pointer that the factory returns.
    mGraphics.reset(CreateGraphics());
    if (!mGraphics)
      return nullptr;
    if (mKeptWidth != 0 && mKeptHeight != 0 && mKeptScale != 0.0f)
      mGraphics->Resize(mKeptWidth, mKeptHeight, mKeptScale);
  }
  return mGraphics->OpenWindow(parent);
}

void IGEditorDelegate::CloseWindow()
{
  if (!mGraphics)
    return;
  // Must be read before the reset below destroys the surface.
  mKeptWidth = mGraphics->Width();
  mKeptHeight = mGraphics->Height();
  mKeptScale = mGraphics->GetDrawScale();
  mGraphics->CloseWindow();
  mGraphics.reset();
}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  // Without an editor only the base call runs; the index check also guards the GetParam call
  // below.
  if (mGraphics && paramIdx >= 0 && paramIdx < NParams())
    mGraphics->SetControlValuesFromDelegate(
      paramIdx, normalized ? value : GetParam(paramIdx)->ToNormalized(value));
  IEditorDelegate::SendParameterValueFromDelegate(paramIdx, value, normalized);
}

void IGEditorDelegate::SendParameterValueFromUI(int paramIdx, double /*normalizedValue*/)
{
  OnParamChangeUI(paramIdx, kUI);
}

void IGEditorDelegate::OnRestoreState()
{
  if (mGraphics)
    mGraphics->SetControlValuesFromParams();
}

bool IGEditorDelegate::SerializeEditorState(IByteChunk& chunk) const
{
  int width = mKeptWidth;
  int height = mKeptHeight;
  float scale = mKeptScale;
  if (mGraphics)
  {
    // The kept fields can be out of date while an editor is open, so the surface's own values win.
    width = mGraphics->Width();
    height = mGraphics->Height();
    scale = mGraphics->GetDrawScale();
  }
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  return true;
}

int IGEditorDelegate::UnserializeEditorState(const IByteChunk& chunk, int startPos)
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  // A failed read gives a negative position, which skips the reads after it and is returned at the
  // end.
  int pos = chunk.Get(&width, startPos);
  if (pos >= 0)
    pos = chunk.Get(&height, pos);
  if (pos >= 0)
    pos = chunk.Get(&scale, pos);

  if (mGraphics)
  {
    // A zero field leaves the open editor as it is. Without an editor zeros are stored as well,
    // and OpenWindow then skips its resize.
    if (width != 0 && height != 0 && scale != 0.0f)
      mGraphics->Resize(width, height, scale);
  }
  else
  {
    mKeptWidth = width;
    mKeptHeight = height;
    mKeptScale = scale;
  }
  return pos;
}
} // namespace iplug::igraphics
