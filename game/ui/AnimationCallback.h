#pragma once

// Something to run when a timed movement ends (AnimatingPanel::SetCallback). Whoever holds a
// callback owns it and deletes it when it is replaced or the holder goes away.
class Callback
{
public:
	virtual ~Callback() { }

	virtual void Call() = 0;
};

// Calls a member function of an object that takes no arguments. The object is not owned and
// must outlive the callback.
template <class T>
class AnimationCallback : public Callback
{
public:
	typedef void (T::*Method)();

	AnimationCallback(T *object, Method method) : m_object(object), m_method(method) { }

	void Call() override
	{
		(m_object->*m_method)();
	}

private:
	T *m_object;
	Method m_method;
};
