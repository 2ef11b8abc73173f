#pragma once
// The editor delegate of the graphics layer: it makes, lays out and closes the editor surface,
// and keeps the editor's size and scale while no editor is open.
#include <functional>
#include <memory>

#include "IByteChunk.h"
#include "IEditorDelegate.h"

namespace iplug::igraphics
{
class IGraphics;

class IGEditorDelegate : public IEditorDelegate
{
public:
  using GraphicsFactory = std::function<IGraphics*()>;
  using LayoutFunction = std::function<void(IGraphics*)>;

  IGEditorDelegate();
  ~IGEditorDelegate() override;

  // An empty factory means a plug-in without an editor.
  GraphicsFactory mGraphicsFactory;
  LayoutFunction mLayoutFunction;

  // Size limits of the editor, from the configuration.
  virtual int GetMinWidth() const = 0;
  virtual int GetMaxWidth() const = 0;
  virtual int GetMinHeight() const = 0;
  virtual int GetMaxHeight() const = 0;

  IGraphics* GetUI() const { return mGraphics.get(); }

  // The host opens the view: a surface from the factory when there is none, the kept size and
  // scale applied when all three are non-zero, then the surface opens (and lays itself out).
  // Returns the view, or none for a plug-in without an editor.
  void* OpenWindow(void* parent);
  // The host closes the view: the size and scale are kept and the surface is destroyed.
  void CloseWindow();

  // Calls the graphics factory; none when it is empty.
  virtual IGraphics* CreateGraphics();
  // Runs the layout function on a new surface.
  virtual void LayoutUI(IGraphics* graphics);

  // A value that changed outside the editor: the bound controls follow, no bubble opens.
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;
  // A value the user set on a control; the plug-in side stores it and tells the host.
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue);
  // After a state load every control shows its parameter's value.
  void OnRestoreState() override;

  // Width, height (int32) and scale (float32): the open editor's, else the kept values.
  bool SerializeEditorState(IByteChunk& chunk) const;
  // Returns startPos + 12, or -1 when the chunk ends first (the missing fields read as 0).
  int UnserializeEditorState(const IByteChunk& chunk, int startPos);

protected:
  std::unique_ptr<IGraphics> mGraphics;
  int mKeptWidth = 0;
  int mKeptHeight = 0;
  float mKeptScale = 0.0f;
};
} // namespace iplug::igraphics
