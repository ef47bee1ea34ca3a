"""Every scene, section by section."""

from . import rah  # noqa: F401
