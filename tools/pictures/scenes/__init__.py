"""Every scene, section by section."""

from . import emamorvan, hazrattiral, margad, rah, tal  # noqa: F401
