#pragma once

// Receives the click of an element (UIElement::SetClickCallback). The element owns its callback
// and deletes it when it is replaced or the element is destroyed.
class UIClickCallback
{
public:
	virtual ~UIClickCallback() { }

	virtual void Call() = 0;
};

// Calls a member function of an object, with a fixed pointer argument. The object is not owned
// and must outlive the callback.
template <class T>
class UIObjectClickCallback : public UIClickCallback
{
public:
	typedef void (T::*Method)(void *param);

	UIObjectClickCallback(T *object, Method method, void *param)
		: m_object(object), m_method(method), m_param(param) { }

	void Call() override
	{
		(m_object->*m_method)(m_param);
	}

private:
	T *m_object;
	Method m_method;
	void *m_param;
};
